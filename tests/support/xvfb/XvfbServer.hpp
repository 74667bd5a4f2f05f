#pragma once
// A private X server for one test executable, so that parallel tests never share a pointer, a focus or a window.
#include <chrono>
#include <string>
#include <sys/types.h>

namespace vlk::test
{
	struct XvfbOptions
	{
		int width = 1280;

		int height = 720;

		int depth = 24;

		int dpi = 96;

		/// Generous: on a machine that builds in parallel the server may take seconds to come up.
		std::chrono::milliseconds startTimeout{ 30000 };
	};

	/// Starts `Xvfb -displayfd <fd> -screen 0 WxHxD -dpi N -nolisten tcp` on a free display number and stops it when
	/// destroyed. Throws std::runtime_error when the server cannot be started.
	class XvfbServer
	{
	public:
		explicit XvfbServer(const XvfbOptions& options = {});

		XvfbServer(const XvfbServer&) = delete;
		XvfbServer& operator=(const XvfbServer&) = delete;

		~XvfbServer();

		/// The display name, such as ":3".
		[[nodiscard]] const std::string& display() const noexcept { return m_display; }

		[[nodiscard]] pid_t pid() const noexcept { return m_pid; }

		/// Sets DISPLAY to this server, SDL_VIDEODRIVER=x11 and VELKOR_NONINTERACTIVE=1 in this process, so that the
		/// engine code of the test and every child process it starts use it.
		void exportEnvironment() const;

	private:
		pid_t m_pid = -1;

		std::string m_display;

		void stop() noexcept;
	};

	/// The server of this test executable: started and exported on the first call, stopped when the process ends.
	XvfbServer& SharedXvfb();
}
