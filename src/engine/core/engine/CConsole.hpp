// velkor: internal
#pragma once
#include <atomic>
#include <cstdio>
#include "engine/core/component/IVelkorConsole.hpp"

namespace vlk
{
	/// The process already has its standard streams here: opening only marks the console as open, and closing
	/// forgets the streams without ever closing stdin, stdout or stderr.
	class CConsole : public IVelkorConsole
	{
	public:
		~CConsole() override;

		void open() override;

		void close() override;

		/// Nothing to cancel: there is no separate console window.
		void cancelSelection() override;

		/// Output is UTF-8 already.
		void restoreCodePage() override;

		void setUTF8CodePage() override;

		[[nodiscard]] bool isOpened() const noexcept { return m_opened.load(std::memory_order_acquire); }

		[[nodiscard]] std::FILE* outputStream() const noexcept { return m_output; }

	private:
		std::FILE* m_output = nullptr;

		std::FILE* m_input = nullptr;

		std::FILE* m_error = nullptr;

		/// Read by the window procedure on the main thread.
		std::atomic<bool> m_opened{ false };

		void forgetStreams() noexcept;
	};
}
