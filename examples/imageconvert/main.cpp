// Converts an image file from one format to another: the input's format is detected (signature, then extension),
// the output's is chosen by its extension.
//   example-imageconvert IN OUT
// Prints the input's size and the decoder that read it, then the output's size in bytes.
#include <cstdio>
#include "engine/Velkor.hpp"

namespace
{
	using namespace vlk;

	void Show(const String& line)
	{
		std::puts(line.toUTF8().c_str());
	}
}

int main(int argc, char* argv[])
{
	if (argc != 3)
	{
		std::fprintf(stderr, "usage: example-imageconvert IN OUT\n");
		return 2;
	}
	try
	{
		// The codecs are engine components; no window is opened.
		VelkorEngine engine;
		detail::InitializeEngine();

		const String in = TextCodec::DecodeUTF8(argv[1]);
		const String out = TextCodec::DecodeUTF8(argv[2]);
		const Optional<ImageInfo> info = ImageDecoder::GetImageInfo(in);
		const Image image{ in };
		if (image.isEmpty() || !info)
		{
			Show(Fmt(U"{} could not be read", in));
			return 1;
		}
		Show(Fmt(U"Read {}: {} x {} by the {} decoder", in, image.width(), image.height(),
			ImageFormatName(info->imageFormat)));

		// ".jpg", ".bmp", ".tga", ".ppm", ".png": the encoder listing the extension writes the file.
		if (!image.save(out))
		{
			Show(Fmt(U"Saving {} failed", out));
			return 1;
		}
		Show(Fmt(U"Saved {} ({} bytes)", out, FileSystem::FileSize(out)));
	}
	catch (const Error& error)
	{
		std::fprintf(stderr, "%s\n", Fmt(U"{}", error).toUTF8().c_str());
		return 1;
	}
	return 0;
}
