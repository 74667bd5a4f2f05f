// velkor: internal
#pragma once
#include <array>
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/render/BackendTraits.hpp"

namespace vlk::detail
{
	struct BackendClasses;

	/// What the engine builds for one renderer option.
	struct BackendRow
	{
		/// The classes of the 3D, 2D, mesh, texture and renderer slots.
		const BackendClasses* components;

		/// The class of the shader slot: the headless shaders where the back end has none of its own.
		const BackendClasses* shader;

		/// The constant-buffer detail that the shader front end makes.
		const BackendClasses* constantBuffers;

		VelkorEngine::ComponentFactory font;

		VelkorEngine::ComponentFactory cursor;

		VelkorEngine::ComponentFactory window;

		/// The window is made with the GL attributes.
		bool windowGLAttributes;

		/// The renderer's init and device stage run as a task beside the other components' init.
		bool rendererStartsAsTask;

		/// What neutral code is told of this back end.
		BackendTraits traits;
	};

	/// The row of a renderer option: one per EngineOption::Renderer value, and one for every other value.
	[[nodiscard]] const BackendRow& FindBackendRow(uint8 rendererOption) noexcept;

	/// The row of this executable's renderer option.
	[[nodiscard]] const BackendRow& BuildBackendRow() noexcept;

	/// Lets every back end link the components its own factories made; the engine calls it once its slots are filled.
	void ConnectBackends(const VelkorEngine::FactoryTable& factories,
		const std::array<IVelkorComponent*, VelkorEngine::ComponentCount>& components);
}
