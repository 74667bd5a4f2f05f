#pragma once
#include <memory>
#include "engine/fs/IReader.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	/// Reads a regular file on disk, or an embedded resource in place (a resource path, see FileSystem).
	/// Copies share one open file, closed with the last copy. Other openers may read and write the file
	/// meanwhile; a file that shrinks gives short reads. The size is taken at the open; a file that reports none
	/// (those of /proc) is read to its end then, and the reader serves those bytes.
	class BinaryReader : public IReader
	{
	public:
		struct BinaryReaderDetail;

		/// A closed reader.
		BinaryReader();

		/// Opens `path`; test isOpen().
		explicit BinaryReader(StringView path);

		~BinaryReader() override;

		/// Closes what is open, then opens `path`.
		bool open(StringView path);

		void close();

		[[nodiscard]] bool supportsPeek() const override { return true; }
		[[nodiscard]] bool isOpen() const override;
		[[nodiscard]] int64 size() const override;
		[[nodiscard]] int64 getPos() const override;
		bool setPos(int64 pos) override;
		int64 skip(int64 offset) override;
		int64 read(void* dst, int64 pos, int64 size) override;
		int64 read(void* dst, int64 size) override;
		int64 peek(void* dst, int64 pos, int64 size) override;
		int64 peek(void* dst, int64 size) override;

		/// The full path of a disk file, the resource path as given for a resource, "" when closed.
		[[nodiscard]] const String& path() const noexcept;

	private:
		std::shared_ptr<BinaryReaderDetail> m_detail;
	};
}
