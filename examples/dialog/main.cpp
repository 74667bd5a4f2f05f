// Opens the image open dialog and prints the chosen path and the image's size, or "none".
//   example-dialog [default folder] [title]
// The dialog is Debian's zenity; without it, without a display or with VELKOR_NONINTERACTIVE=1 this prints "none".
#include <cstdio>
#include "engine/fs/Dialog.hpp"
#include "engine/image/PNGDecoder.hpp"
#include "engine/text/TextCodec.hpp"

int main(int argc, char* argv[])
{
	using namespace vlk;
	const String defaultPath = (argc > 1) ? TextCodec::DecodeUTF8(argv[1]) : String{};
	const String title = (argc > 2) ? TextCodec::DecodeUTF8(argv[2]) : String{ U"Open an image" };

	const Optional<FilePath> path = Dialog::OpenFile(Dialog::ImageOpenFilters, defaultPath, title);
	if (!path)
	{
		std::printf("none\n");
		return 0;
	}
	std::printf("%s\n", path->toUTF8().c_str());

	// The PNG header gives the size without decoding the pixels.
	if (const Optional<ImageInfo> info = PNGDecoder{}.getImageInfo(*path))
	{
		std::printf("%d x %d\n", info->size.x, info->size.y);
	}
	else
	{
		std::printf("size unknown (not a PNG file)\n");
	}
	return 0;
}
