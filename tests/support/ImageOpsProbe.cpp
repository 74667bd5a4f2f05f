// One image operation for outside scripts: image_ops_probe IN.png OUT.png OPERATION [ARGUMENT...]
// applies the named in-place operation with its integer or decimal arguments ("nan" and "inf" included) and writes
// the result as PNG. Exit 0 on success, 1 when a file cannot be read or written, 2 on wrong arguments.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "engine/fs/BinaryReader.hpp"
#include "engine/fs/BinaryWriter.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/PNGDecoder.hpp"
#include "engine/image/PNGEncoder.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	using namespace vlk;
	using Arguments = std::vector<std::string>;

	// A missing argument makes at() throw and text without a leading number makes stoll throw;
	// main turns both into exit code 2.
	[[nodiscard]] int32 Int(const Arguments& args, const std::size_t i)
	{
		return static_cast<int32>(std::stoll(args.at(i)));
	}

	// A missing argument throws here too, but strtod does not: text that is no number gives 0.0,
	// and 1e999 gives infinity.
	[[nodiscard]] double Real(const Arguments& args, const std::size_t i)
	{
		return std::strtod(args.at(i).c_str(), nullptr);
	}

	// Optional argument: the bounds check comes first, so leaving it out means false instead of an
	// exception. Only the exact word "invert" gives true.
	[[nodiscard]] InvertColor Invert(const Arguments& args, const std::size_t i)
	{
		return InvertColor{ (i < args.size()) && (args[i] == "invert") };
	}

	// Each entry fetches its arguments by position as it needs them, so a missing one shows up as
	// an exception during the call, and surplus ones are ignored.
	const std::map<std::string, std::function<void(Image&, const Arguments&)>> Operations{
		{ "negate", [](Image& image, const Arguments&) { image.negate(); } },
		{ "grayscale", [](Image& image, const Arguments&) { image.grayscale(); } },
		{ "sepia", [](Image& image, const Arguments&) { image.sepia(); } },
		{ "posterize", [](Image& image, const Arguments& args) { image.posterize(Int(args, 0)); } },
		{ "brighten", [](Image& image, const Arguments& args) { image.brighten(Int(args, 0)); } },
		{ "gammaCorrect", [](Image& image, const Arguments& args) { image.gammaCorrect(Real(args, 0)); } },
		{ "threshold",
			[](Image& image, const Arguments& args) {
				// The cast keeps the low eight bits: 300 reaches threshold as 44.
				image.threshold(static_cast<uint8>(Int(args, 0)), Invert(args, 1));
			} },
		{ "RGBAtoBGRA", [](Image& image, const Arguments&) { image.RGBAtoBGRA(); } },
		{ "mirror", [](Image& image, const Arguments&) { image.mirror(); } },
		{ "flip", [](Image& image, const Arguments&) { image.flip(); } },
		{ "rotate90", [](Image& image, const Arguments&) { image.rotate90(); } },
		{ "rotate180", [](Image& image, const Arguments&) { image.rotate180(); } },
		{ "rotate270", [](Image& image, const Arguments&) { image.rotate270(); } },
		{ "clipped",
			[](Image& image, const Arguments& args) {
				// clipped returns its result, so it is assigned back to give main the same
				// in-place behaviour as the other entries.
				image = image.clipped(Int(args, 0), Int(args, 1), Int(args, 2), Int(args, 3));
			} },
		{ "squareClipped", [](Image& image, const Arguments&) { image = image.squareClipped(); } },
		{ "border",
			[](Image& image, const Arguments& args) {
				// The colour comes from arguments 4 to 7 and is read before the image is touched,
				// so a call with only the four leading numbers throws with the image unchanged.
				const Color color{ static_cast<uint8>(Int(args, 4)), static_cast<uint8>(Int(args, 5)),
					static_cast<uint8>(Int(args, 6)), static_cast<uint8>(Int(args, 7)) };
				image.border(Int(args, 0), Int(args, 1), Int(args, 2), Int(args, 3), color);
			} },
		{ "mosaic", [](Image& image, const Arguments& args) { image.mosaic(Int(args, 0), Int(args, 1)); } },
		{ "spread", [](Image& image, const Arguments& args) { image.spread(Int(args, 0), Int(args, 1)); } },
	};
}

int main(int argc, char** argv)
{
	if (argc < 4)
	{
		std::fprintf(stderr, "usage: image_ops_probe IN.png OUT.png OPERATION [ARGUMENT...]\n");
		return 2;
	}
	// Looked up before any file is opened, so an unknown name exits with 2 even if the input is
	// unreadable too.
	const auto operation = Operations.find(argv[3]);
	if (operation == Operations.end())
	{
		std::fprintf(stderr, "unknown operation %s\n", argv[3]);
		return 2;
	}
	const String inPath = TextCodec::DecodeUTF8(argv[1]);
	BinaryReader reader{ inPath };
	// A file that did not open becomes an empty image, so this case and a failed decode share the
	// check below.
	Image image = (reader.isOpen() ? PNGDecoder{}.decode(reader, inPath) : Image{});
	if (!image)
	{
		std::fprintf(stderr, "cannot read %s\n", argv[1]);
		return 1;
	}
	try
	{
		// Arguments start after the operation name; with argc equal to 4 the range is empty, which
		// suits operations such as negate.
		operation->second(image, Arguments(argv + 4, argv + argc));
	}
	catch (const std::exception& e)
	{
		std::fprintf(stderr, "bad arguments: %s\n", e.what());
		return 2;
	}
	// Opened only after the operation has succeeded, so wrong arguments leave an existing output
	// file as it was.
	BinaryWriter writer{ TextCodec::DecodeUTF8(argv[2]) };
	// An empty result is written as an empty file, so that the script can tell it apart.
	if (!writer.isOpen() || (image && !PNGEncoder{}.save(image, writer)))
	{
		std::fprintf(stderr, "cannot write %s\n", argv[2]);
		return 1;
	}
	return 0;
}
