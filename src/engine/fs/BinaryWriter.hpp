#pragma once
#include <memory>
#include "engine/fs/IWriter.hpp"
#include "engine/fs/OpenMode.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	/// Writes a file on disk through an 8192-byte buffer. The file is held exclusively: a second writer on it
	/// fails to open. Copies share one open file, closed with the last copy.
	///
	/// A failed write, flush or truncation is logged once and remembered; close() then answers false.
	class BinaryWriter : public IWriter
	{
	public:
		struct BinaryWriterDetail;

		static constexpr int64 BufferSize = 8192;

		/// A closed writer.
		BinaryWriter();

		/// Opens `path`; test isOpen().
		explicit BinaryWriter(StringView path, OpenMode openMode = OpenMode::Trunc);

		~BinaryWriter() override;

		/// Closes what is open, creates the missing parent folders, then opens `path`. `Trunc` empties a regular
		/// file; `Append` moves to its end once (setPos can still go back).
		bool open(StringView path, OpenMode openMode = OpenMode::Trunc);

		/// Flushes and closes; true when every byte written since the open reached the file, false when no file
		/// was open (also after a failed open).
		bool close();

		/// Discards the waiting bytes and empties the file.
		void clear();

		[[nodiscard]] bool isOpen() const override;
		[[nodiscard]] int64 size() const override;
		[[nodiscard]] int64 getPos() const override;
		bool setPos(int64 pos) override;
		/// Buffered writes return `size`; a direct write returns the bytes that reached the file.
		int64 write(const void* src, int64 size) override;

		/// Whether a write, flush or truncation failed since the open.
		[[nodiscard]] bool hasFailed() const noexcept;

		/// The full path of the open file, "" when closed.
		[[nodiscard]] const String& path() const noexcept;

	private:
		std::shared_ptr<BinaryWriterDetail> m_detail;
	};
}
