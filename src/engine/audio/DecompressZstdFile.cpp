#include "engine/audio/DecompressZstdFile.hpp"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <zstd.h>

#include "engine/fs/BinaryReader.hpp"
#include "engine/fs/BinaryWriter.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/fs/NativePath.hpp"
#include "engine/fs/detail/FileSync.hpp"
#include "engine/text/String.hpp"

namespace vlk::detail
{
	namespace
	{
		struct DStreamDeleter
		{
			void operator()(ZSTD_DStream* stream) const noexcept { ZSTD_freeDStream(stream); }
		};
	}

	bool DecompressZstdStream(IReader& input, IWriter& output)
	{
		if (!input.isOpen() || !output.isOpen())
		{
			return false;
		}
		const std::unique_ptr<ZSTD_DStream, DStreamDeleter> stream{ ZSTD_createDStream() };
		if (!stream || ZSTD_isError(ZSTD_initDStream(stream.get())))
		{
			return false;
		}
		std::vector<unsigned char> inBuffer(ZSTD_DStreamInSize());
		std::vector<unsigned char> outBuffer(ZSTD_DStreamOutSize());

		// 0 once a frame is complete; anything else at the end means the input stopped inside a frame.
		size_t pending = 0;
		for (;;)
		{
			const int64 count = input.read(inBuffer.data(), int64(inBuffer.size()));
			if (count < 0)
			{
				return false;
			}
			if (count == 0)
			{
				break;
			}
			ZSTD_inBuffer in{ inBuffer.data(), size_t(count), 0 };
			bool outputFull = false;
			while (in.pos < in.size || outputFull)
			{
				ZSTD_outBuffer out{ outBuffer.data(), outBuffer.size(), 0 };
				pending = ZSTD_decompressStream(stream.get(), &out, &in);
				if (ZSTD_isError(pending))
				{
					return false;
				}
				if (out.pos > 0 && output.write(outBuffer.data(), int64(out.pos)) != int64(out.pos))
				{
					return false;
				}
				// A full buffer may leave decoded bytes inside the stream: call again to flush them.
				outputFull = (out.pos == out.size);
			}
		}
		return pending == 0;
	}

	bool DecompressZstdFile(const StringView in, const StringView out)
	{
		try
		{
			const auto nativeOut = ToNativePath(out);
			if (!nativeOut || nativeOut->empty() || FileSystem::IsResourcePath(out))
			{
				return false;
			}
			BinaryReader reader{ in };
			if (!reader.isOpen())
			{
				return false;
			}
			const String folder = FileSystem::ParentPath(out);
			if (folder.empty() || !FileSystem::CreateDirectories(folder))
			{
				return false;
			}
			const String temporary = FileSystem::UniqueFilePath(folder);
			if (temporary.empty())
			{
				return false;
			}
			const std::string nativeTemporary = temporary.toUTF8();
			// The writer's lock on the temporary lasts until it is closed, after the sync and the rename (or the
			// unlink): another program's start sweeps only temporaries that nobody holds.
			BinaryWriter writer{ temporary, OpenMode::Trunc };
			// Declared after the writer, so that also on an exception the temporary goes while it is still held.
			struct Unlinker
			{
				const std::string& path;
				bool armed = true;
				void now()
				{
					if (armed)
					{
						::unlink(path.c_str());
					}
					armed = false;
				}
				~Unlinker() { now(); }
			} unlinker{ nativeTemporary };
			if (!writer.isOpen())
			{
				return false;
			}
			const bool decoded = DecompressZstdStream(reader, writer);
			// size() writes out what the writer still buffers; hasFailed() then tells whether every byte landed.
			(void)writer.size();
			const bool done = decoded && !writer.hasFailed() && SyncFile(nativeTemporary) &&
				(::rename(nativeTemporary.c_str(), nativeOut->c_str()) == 0);
			unlinker.armed = !done;
			unlinker.now();
			const bool closed = writer.close();
			return done && closed;
		}
		catch (const std::filesystem::filesystem_error&)
		{
			return false;
		}
		catch (const std::system_error&)
		{
			return false;
		}
	}
}
