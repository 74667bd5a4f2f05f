// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/Array.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	class Image;
	class InputGroup;

	/// Screen capture component (engine slot 10): after each present, saves the frames that were asked for.
	class IVelkorScreenCapture : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::ScreenCapture;

		/// Sets the folder to the start-up folder's "Screenshot/" and logs it.
		virtual void init() = 0;

		/// The per-frame step, after present.
		virtual void update() = 0;

		[[nodiscard]] virtual const String& getScreenshotDirectory() const = 0;

		/// A plain prefix of every saved path: it should end with "/".
		virtual void setScreenshotDirectory(const String& directory) = 0;

		/// Captured and saved at the next update, by the name's extension.
		virtual void requestScreenCapture(const String& fileName) = 0;

		/// True between an update that took a capture and the next update.
		[[nodiscard]] virtual bool hasNewFrame() const = 0;

		/// The image of the last capture (empty when none could be taken).
		[[nodiscard]] virtual const Image& receiveScreenCapture() const = 0;

		/// Replaces the groups whose going down takes a screenshot (PrintScreen and F12 by default); an empty list
		/// turns the keys off, requests still work.
		virtual void setScreenshotShortcutKeys(const Array<InputGroup>& keys) = 0;
	};
}
