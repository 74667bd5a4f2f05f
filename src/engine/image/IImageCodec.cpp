#include "engine/fs/BinaryReader.hpp"
#include "engine/fs/TextFileSave.hpp"
#include "engine/image/IImageDecoder.hpp"
#include "engine/image/IImageEncoder.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/ImageCodecRegistry.hpp"

namespace vlk
{
	namespace
	{
		/// The path's reader for one of the shared path forms; `Result{}` when it does not open.
		template <class Result, class Call>
		[[nodiscard]] Result WithReader(const StringView path, Call&& call)
		{
			if (!detail::IsReadablePath(path))
			{
				return Result{};
			}
			BinaryReader reader{ path };
			if (!reader.isOpen())
			{
				return Result{};
			}
			return call(reader);
		}
	}

	Optional<ImageInfo> IImageDecoder::getImageInfo(const StringView path) const
	{
		return WithReader<Optional<ImageInfo>>(path, [&](IReader& reader) { return getImageInfo(reader, path); });
	}

	Image IImageDecoder::decode(const StringView path) const
	{
		return WithReader<Image>(path, [&](IReader& reader) { return decode(reader, path); });
	}

	Grid<uint16> IImageDecoder::decodeGrey16(IReader&, StringView) const
	{
		return {};
	}

	Grid<uint16> IImageDecoder::decodeGrey16(const StringView path) const
	{
		return WithReader<Grid<uint16>>(path, [&](IReader& reader) { return decodeGrey16(reader, path); });
	}

	bool IImageEncoder::save(const Image& image, const StringView path) const
	{
		// Checked first, so that an empty image neither creates nor replaces the file.
		if (image.isEmpty())
		{
			return false;
		}
		// Through a synced temporary: a full disk leaves the old file whole.
		return detail::SaveWholeFile(path, [&](IWriter& writer) { return save(image, writer); });
	}
}
