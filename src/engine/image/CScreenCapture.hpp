// velkor: internal
#pragma once
#include <functional>
#include "engine/core/Array.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/image/IVelkorScreenCapture.hpp"
#include "engine/input/InputGroup.hpp"

namespace vlk
{
	namespace detail
	{
		/// What the capture takes from the rest of the engine; tests put their own in.
		struct ScreenCaptureServices
		{
			/// Has the renderer capture the frame just shown and returns its captured image (empty when no
			/// capture could be taken).
			std::function<const Image&()> capture;

			/// The local date and time.
			std::function<DateTime()> now;
		};

		/// The engine's own: the renderer's capture and DateTime::Now.
		[[nodiscard]] ScreenCaptureServices DefaultScreenCaptureServices();

		/// "yyyyMMdd-HHmmss-SSS.png".
		[[nodiscard]] String ScreenshotFileName(const DateTime& time);
	}

	class CScreenCapture : public IVelkorScreenCapture
	{
	public:
		CScreenCapture();

		explicit CScreenCapture(detail::ScreenCaptureServices services);

		void init() override;

		void update() override;

		[[nodiscard]] const String& getScreenshotDirectory() const override;

		void setScreenshotDirectory(const String& directory) override;

		void requestScreenCapture(const String& fileName) override;

		[[nodiscard]] bool hasNewFrame() const override;

		[[nodiscard]] const Image& receiveScreenCapture() const override;

		void setScreenshotShortcutKeys(const Array<InputGroup>& keys) override;

		/// The groups in use, in the order they are asked.
		[[nodiscard]] const Array<InputGroup>& getScreenshotShortcutKeys() const noexcept;

		/// PrintScreen, then F12.
		[[nodiscard]] static Array<InputGroup> DefaultShortcutKeys();

	private:
		String m_directory;

		Array<String> m_requests;

		Array<InputGroup> m_shortcutKeys = DefaultShortcutKeys();

		bool m_hasNewFrame = false;

		const Image* m_lastCapture = nullptr;

		detail::ScreenCaptureServices m_services;
	};
}
