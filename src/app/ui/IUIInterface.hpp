#pragma once
#include "engine/geometry2d/Rect.hpp"

namespace Tarnwick
{
	/// How the UI root and the main scene drive a top-level component.
	class IUIInterface
	{
	public:
		virtual ~IUIInterface() = default;

		/// One-time set-up after the component is registered.
		virtual void Initialize() = 0;

		/// The per-frame step; dt is the frame time in seconds.
		virtual void Update(double dt) = 0;

		/// After every component's Update.
		virtual void Draw() = 0;

		/// Lays the component out for a window (scene) rectangle.
		virtual void OnResize(const vlk::Rect& window) = 0;

		/// Re-reads the texts for the root's current language.
		virtual void OnLanguageChanged() = 0;

		/// Starts sliding in.
		virtual void Show() = 0;

		/// Starts sliding out.
		virtual void Hide() = 0;

		[[nodiscard]] virtual bool IsVisible() const = 0;

		[[nodiscard]] virtual const vlk::Rect& GetRegion() const = 0;
	};
}
