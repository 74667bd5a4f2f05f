#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "PngTestSupport.hpp"
#include "engine/image/IImageDecoder.hpp"
#include "engine/image/IImageEncoder.hpp"
#include "engine/image/Image.hpp"

namespace vlk::test
{
	using Bytes = std::vector<std::uint8_t>;

	/// One decode over memory with the fail lines it wrote.
	struct Decoded
	{
		Image image;
		std::vector<std::string> failLines;
	};

	[[nodiscard]] Decoded DecodeBytes(const IImageDecoder& decoder, const Bytes& bytes);

	/// Through the engine's default registry: detection by signature, then by the path's extension.
	[[nodiscard]] Image DecodeDetected(const Bytes& bytes, const std::string& path);

	[[nodiscard]] Optional<ImageInfo> InfoOfBytes(const IImageDecoder& decoder, const Bytes& bytes);

	[[nodiscard]] Bytes ReadFileBytes(const std::string& path);

	[[nodiscard]] Bytes ToBytes(const ByteBuffer& buffer);

	/// Noise with the given alpha rule, from a fixed seed.
	[[nodiscard]] Image RandomImage(int width, int height, bool opaque, std::uint32_t seed);

	/// The file cut at `count` offsets spread over its length (never whole): each cut gives the empty image and
	/// exactly one fail line.
	void ExpectTruncationsRefused(const IImageDecoder& decoder, const Bytes& file, int count);

	/// The buffer, writer and path forms give the same bytes; an empty image, a closed or full writer and a path
	/// that cannot be created give false or the empty buffer, creating nothing. Returns the encoded bytes.
	Bytes ExpectEncoderForms(const IImageEncoder& encoder, const Image& image, const std::string& extension);

	/// A folder for one test, removed with the object.
	class ScratchFolder
	{
	public:
		ScratchFolder();
		~ScratchFolder();
		ScratchFolder(const ScratchFolder&) = delete;
		ScratchFolder& operator=(const ScratchFolder&) = delete;

		[[nodiscard]] std::string path(const std::string& name) const;

	private:
		std::filesystem::path m_dir;
	};
}
