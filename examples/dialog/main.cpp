// Opens the image open dialog and prints the chosen path and the image's size, or "none".
//   example-dialog [default folder] [title]
// The dialog is Debian's zenity; without it, without a display or with VELKOR_NONINTERACTIVE=1 this prints "none".
#include <cstdio>
#include "engine/Velkor.hpp"
#include "engine/image/Image.hpp"

int main(int argc, char* argv[])
{
	using namespace vlk;
	const String defaultPath = (argc > 1) ? TextCodec::DecodeUTF8(argv[1]) : String{};
	const String title = (argc > 2) ? TextCodec::DecodeUTF8(argv[2]) : String{ U"Open an image" };
	try
	{
		// The image decoders are engine components.
		VelkorEngine engine;
		detail::InitializeEngine();

		// The dialog blocks this thread until it closes; frames would stop meanwhile.
		const Optional<FilePath> path = Dialog::OpenFile(Dialog::ImageOpenFilters, defaultPath, title);
		if (!path)
		{
			std::printf("none\n");
			return 0;
		}
		const Image image{ *path };
		std::printf("%s\n%d x %d\n", path->toUTF8().c_str(), image.width(), image.height());
	}
	catch (const Error& error)
	{
		std::fprintf(stderr, "%s\n", Fmt(U"{}", error).toUTF8().c_str());
		return 1;
	}
	return 0;
}
