#pragma once
#include <functional>
#include "engine/core/Array.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/image/IVelkorScreenCapture.hpp"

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

			/// Whether a shortcut went down this frame.
			std::function<bool()> shortcutDown;
		};

		/// The engine's own: the renderer's capture, DateTime::Now and the shortcut keys.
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

	private:
		String m_directory;

		Array<String> m_requests;

		bool m_hasNewFrame = false;

		const Image* m_lastCapture = nullptr;

		detail::ScreenCaptureServices m_services;
	};
}
