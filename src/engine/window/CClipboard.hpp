// velkor: internal
#pragma once
#include <atomic>
#include "engine/core/Types.hpp"
#include "engine/window/IVelkorClipboard.hpp"

namespace vlk
{
	/// The clipboard over SDL's, text only, always on the main thread (through the call queue). Images and file
	/// lists take the "not available" path. Changes are counted by the translator: X11 tells a selection's owner
	/// when another client takes it.
	class CClipboard : public IVelkorClipboard
	{
	public:
		void init() override;

		[[nodiscard]] bool hasChanged() override;

		bool getText(String& text) override;

		bool getImage(Image& image) override;

		bool getFilePaths(Array<FilePath>& paths) override;

		void setText(const String& text) override;

		void setImage(const Image& image) override;

		void clear() override;

		void onClipboardUpdate() override;

	private:
		/// Raised on the main thread for every clipboard update event.
		std::atomic<uint64> m_updates{ 0 };

		/// The count as of the last look or own write (calling thread).
		uint64 m_seen = 0;

		/// Stores the current count, so that what the engine itself did is no change.
		void takeCount() noexcept { m_seen = m_updates.load(std::memory_order_acquire); }
	};
}
