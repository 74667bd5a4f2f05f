// replay-area: audio
// The streaming zstd decoder over untrusted bytes. The output is counted and dropped, so a frame that expands
// hugely costs time but no memory.
#include "FuzzTarget.hpp"
#include "engine/audio/DecompressZstdFile.hpp"
#include "engine/fs/IWriter.hpp"
#include "engine/fs/MemoryViewReader.hpp"

namespace
{
	class CountingWriter : public vlk::IWriter
	{
	public:
		[[nodiscard]] bool isOpen() const override { return true; }
		[[nodiscard]] vlk::int64 size() const override { return m_size; }
		[[nodiscard]] vlk::int64 getPos() const override { return m_size; }
		bool setPos(vlk::int64) override { return false; }
		vlk::int64 write(const void*, const vlk::int64 size) override
		{
			m_size += size;
			return size;
		}

	private:
		vlk::int64 m_size = 0;
	};
}

VELKOR_FUZZ_TARGET(zstd)
{
	vlk::MemoryViewReader reader{ data, static_cast<vlk::int64>(size) };
	CountingWriter writer;
	const bool decoded = vlk::detail::DecompressZstdStream(reader, writer);
	// An empty input is zero frames; anything else that decodes holds at least one frame of 8 bytes or more.
	VELKOR_FUZZ_CHECK(!decoded || size == 0 || size >= 8);
}
