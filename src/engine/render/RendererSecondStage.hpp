// velkor: internal
#pragma once

namespace vlk
{
	class IVelkorRenderer;

	/// Implemented by a renderer whose device stage runs as a task during start-up (Direct3D 11): CSystem::init2
	/// runs `init2` on a worker while audio and input initialise.
	class IRendererSecondStage
	{
	public:
		virtual ~IRendererSecondStage() = default;

		/// Creates the device; throws EngineError on failure.
		virtual void init2() = 0;
	};

	namespace detail
	{
		/// Runs the second stage of a renderer that has one: false when it throws EngineError, true otherwise
		/// (also when the renderer has no second stage). Other exceptions pass through.
		[[nodiscard]] bool RunRendererSecondStage(IVelkorRenderer& renderer);
	}
}
