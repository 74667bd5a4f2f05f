// Image processing for scripts: tone and orientation, filters and morphology, flood fill, rescaling, borders,
// warps, the tracing of outlines as polygons, and the enumerations they take. Almost every method is the engine's
// member; wrappers stand where the script passes by reference what the member takes by value.
#include <angelscript.h>
#include <exception>
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/ImageProcessing.hpp"
#include "engine/script/bindings/ImageBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// OpenCV refuses some arguments (a block size of 1) by throwing before it changes anything; the script
		// sees that as its own exception.
		Image* AdaptiveThreshold(const AdaptiveThresholdMethod method, const int32 blockSize, const double c,
			const bool invert, Image& self) noexcept
		{
			// The script engine calls this function natively, so no exception may travel back
			// through that call. OpenCV's exception type derives from std::exception and is
			// stopped here, before it can reach the noexcept boundary.
			try
			{
				// The member returns a reference to the image it changed. Its address is passed
				// back as the script's Image&, which the engine handles as a pointer.
				return &self.adaptiveThreshold(method, blockSize, c, InvertColor{ invert });
			}
			catch (const std::exception& e)
			{
				SetScriptException(e.what());
				// The declaration promises an Image&, so the failed path also gives back a valid
				// object, the receiver itself, rather than null.
				return &self;
			}
		}

		// Runs the in-place wrapper on a copy, so that refused arguments are turned into a script
		// exception in one place for both forms.
		Image AdaptiveThresholded(const AdaptiveThresholdMethod method, const int32 blockSize, const double c,
			const bool invert, const Image& self)
		{
			// The receiver is const for the script, so the threshold is applied to this copy.
			Image copy{ self };
			(void)AdaptiveThreshold(method, blockSize, c, invert, copy);
			// A value return needs a fully constructed Image even after a refusal; the result is
			// then simply an unaltered copy of the receiver.
			return copy;
		}

		// The receiver comes last because the wrappers are registered with asCALL_CDECL_OBJLAST:
		// the script's arguments fill the parameters from the left and the object follows them. A
		// parameter moved here must move in the script declaration too, as nothing compares the
		// two.
		Image& FloodFill(const Point& pos, const Color& color, const FloodFillConnectivity connectivity,
			const int32 lower, const int32 upper, Image& self)
		{
			return self.floodFill(pos, color, connectivity, lower, upper);
		}

		Image FloodFilled(const Point& pos, const Color& color, const FloodFillConnectivity connectivity,
			const int32 lower, const int32 upper, const Image& self)
		{
			return self.floodFilled(pos, color, connectivity, lower, upper);
		}

		// The wrapper has a name of its own instead of overloading, so asFUNCTION can take its
		// address without being told a signature.
		Image& ScalePoint(const Point& size, const InterpolationAlgorithm interpolation, Image& self)
		{
			return self.scale(size, interpolation);
		}

		Image ScaledPoint(const Point& size, const InterpolationAlgorithm interpolation, const Image& self)
		{
			return self.scaled(size, interpolation);
		}

		// The script's plain bool becomes the named type AllowScaleUp here, by an explicit
		// conversion.
		Image& FitPoint(const Point& size, const bool allowScaleUp, const InterpolationAlgorithm interpolation,
			Image& self)
		{
			return self.fit(size, AllowScaleUp{ allowScaleUp }, interpolation);
		}

		Image FittedPoint(const Point& size, const bool allowScaleUp, const InterpolationAlgorithm interpolation,
			const Image& self)
		{
			return self.fitted(size, AllowScaleUp{ allowScaleUp }, interpolation);
		}

		Image& Border(const int32 thickness, const Color& color, Image& self) { return self.border(thickness, color); }

		Image Bordered(const int32 thickness, const Color& color, const Image& self)
		{
			return self.bordered(thickness, color);
		}

		// The sides run clockwise from the top. All four are int32, so a swapped pair would still
		// compile; keep this order the same here, in Bordered4 and in both script declarations.
		Image& Border4(const int32 top, const int32 right, const int32 bottom, const int32 left, const Color& color,
			Image& self)
		{
			return self.border(top, right, bottom, left, color);
		}

		Image Bordered4(const int32 top, const int32 right, const int32 bottom, const int32 left, const Color& color,
			const Image& self)
		{
			return self.bordered(top, right, bottom, left, color);
		}

		// Leaves the receiver as it is and returns the warped image by value. No in-place form is
		// registered for this operation, nor for Rotated and WarpPerspective.
		Image WarpAffine(const Mat3x2& mat, const Color& color, const Image& self)
		{
			return self.warpAffine(mat, color);
		}

		Image Rotated(const double angle, const Color& color, const Image& self) { return self.rotated(angle, color); }

		Image WarpPerspective(const Quad& quad, const Color& color, const Image& self)
		{
			return self.warpPerspective(quad, color);
		}

		// Adds named values to an enumeration that must already be registered under this type
		// name, since AngelScript refuses values for an unknown type. The names are string
		// literals, and the list is needed only for the duration of the call.
		void Values(asIScriptEngine* engine, const char* type, std::initializer_list<std::pair<const char*, int>> values)
		{
			for (const auto& [name, value] : values)
			{
				engine->RegisterEnumValue(type, name, value);
			}
		}
	}

	// AngelScript parses each declaration as it is registered, so Image and the types named in the
	// signatures, such as Point, Color, Quad, Mat3x2 and the enumerations, must be known before
	// this runs. Default arguments are different: they are kept as text and compiled where a
	// script leaves the argument out, so Palette::White or BorderType::Reflect_101 has to exist
	// only by the time scripts are built.
	void RegisterImageProcessing(asIScriptEngine* engine)
	{
		constexpr const char* type = "Image";
		// For real members, given by asMETHOD or asMETHODPR. The calling convention has to match
		// the kind of pointer, so free functions go through the other lambda.
		const auto member = [engine, type](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod(type, declaration, function, asCALL_THISCALL);
		};
		// For free functions given by asFUNCTION, whose last parameter is the object the script
		// called the method on.
		const auto wrapper = [engine, type](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod(type, declaration, function, asCALL_CDECL_OBJLAST);
		};
		using I = Image;
		// The table goes in pairs: the first form changes the image and returns a reference to it,
		// so calls can be chained, and the second is const and returns a new image. The macro
		// asMETHOD works by name alone and therefore fits only members that are not overloaded.
		member("Image& negate()", asMETHOD(I, negate));
		member("Image negated() const", asMETHOD(I, negated));
		member("Image& grayscale()", asMETHOD(I, grayscale));
		member("Image grayscaled() const", asMETHOD(I, grayscaled));
		member("Image& sepia()", asMETHOD(I, sepia));
		member("Image sepiaed() const", asMETHOD(I, sepiaed));
		member("Image& posterize(int32)", asMETHOD(I, posterize));
		member("Image posterized(int32) const", asMETHOD(I, posterized));
		member("Image& brighten(int32)", asMETHOD(I, brighten));
		member("Image brightened(int32) const", asMETHOD(I, brightened));
		member("Image& mirror()", asMETHOD(I, mirror));
		member("Image mirrored() const", asMETHOD(I, mirrored));
		member("Image& flip()", asMETHOD(I, flip));
		member("Image flipped() const", asMETHOD(I, flipped));
		member("Image& rotate90()", asMETHOD(I, rotate90));
		member("Image rotated90() const", asMETHOD(I, rotated90));
		member("Image& rotate180()", asMETHOD(I, rotate180));
		member("Image rotated180() const", asMETHOD(I, rotated180));
		member("Image& rotate270()", asMETHOD(I, rotate270));
		member("Image rotated270() const", asMETHOD(I, rotated270));
		member("Image& gammaCorrect(double)", asMETHOD(I, gammaCorrect));
		member("Image gammaCorrected(double) const", asMETHOD(I, gammaCorrected));
		// A YesNo is one bool, passed as the script's bool is.
		member("Image& threshold(uint8, bool invertColor = InvertColor::No)", asMETHOD(I, threshold));
		member("Image thresholded(uint8, bool invertColor = InvertColor::No) const", asMETHOD(I, thresholded));
		member("Image& threshold_Otsu(bool invertColor = InvertColor::No)", asMETHOD(I, threshold_Otsu));
		member("Image thresholded_Otsu(bool invertColor = InvertColor::No) const", asMETHOD(I, thresholded_Otsu));
		// Goes through the wrapper because the member may throw; the same holds for the copying
		// form below.
		wrapper("Image& adaptiveThreshold(AdaptiveThresholdMethod method, int32 blockSize, double c, "
				"bool invertColor = InvertColor::No)",
			asFUNCTION(AdaptiveThreshold));
		wrapper("Image adaptiveThresholded(AdaptiveThresholdMethod method, int32 blockSize, double c, "
				"bool invertColor = InvertColor::No) const",
			asFUNCTION(AdaptiveThresholded));
		// With overloads, asMETHODPR has to spell out parameters and return type to pick one. A
		// script chooses by argument count: mosaic(8) comes here and mosaic(8, 4) goes to the
		// next.
		member("Image& mosaic(int32)", asMETHODPR(I, mosaic, (int32), I&));
		member("Image& mosaic(int32, int32)", asMETHODPR(I, mosaic, (int32, int32), I&));
		// The const belongs to the member's type, so it must stand after the parameter list or the
		// cast inside the macro finds no match.
		member("Image mosaiced(int32) const", asMETHODPR(I, mosaiced, (int32) const, I));
		member("Image mosaiced(int32, int32) const", asMETHODPR(I, mosaiced, (int32, int32) const, I));
		member("Image& spread(int32)", asMETHODPR(I, spread, (int32), I&));
		member("Image& spread(int32, int32)", asMETHODPR(I, spread, (int32, int32), I&));
		member("Image spreaded(int32) const", asMETHODPR(I, spreaded, (int32) const, I));
		member("Image spreaded(int32, int32) const", asMETHODPR(I, spreaded, (int32, int32) const, I));
		// The enumeration keeps the two overloads apart: blur(5, BorderType::Reflect) matches this
		// one exactly, while blur(5, 3) takes the one with two sizes, because an integer does not
		// turn into an enumeration by itself.
		member("Image& blur(int32, BorderType borderType = BorderType::Reflect_101)",
			asMETHODPR(I, blur, (int32, BorderType), I&));
		member("Image& blur(int32, int32, BorderType borderType = BorderType::Reflect_101)",
			asMETHODPR(I, blur, (int32, int32, BorderType), I&));
		member("Image blurred(int32, BorderType borderType = BorderType::Reflect_101) const",
			asMETHODPR(I, blurred, (int32, BorderType) const, I));
		member("Image blurred(int32, int32, BorderType borderType = BorderType::Reflect_101) const",
			asMETHODPR(I, blurred, (int32, int32, BorderType) const, I));
		member("Image& medianBlur(int32)", asMETHOD(I, medianBlur));
		member("Image medianBlurred(int32) const", asMETHOD(I, medianBlurred));
		member("Image& gaussianBlur(int32, BorderType borderType = BorderType::Reflect_101)",
			asMETHODPR(I, gaussianBlur, (int32, BorderType), I&));
		member("Image& gaussianBlur(int32, int32, BorderType borderType = BorderType::Reflect_101)",
			asMETHODPR(I, gaussianBlur, (int32, int32, BorderType), I&));
		member("Image gaussianBlurred(int32, BorderType borderType = BorderType::Reflect_101) const",
			asMETHODPR(I, gaussianBlurred, (int32, BorderType) const, I));
		member("Image gaussianBlurred(int32, int32, BorderType borderType = BorderType::Reflect_101) const",
			asMETHODPR(I, gaussianBlurred, (int32, int32, BorderType) const, I));
		member("Image& bilateralFilter(int32 d, double sigmaColor, double sigmaSpace, "
			   "BorderType borderType = BorderType::Reflect_101)",
			asMETHOD(I, bilateralFilter));
		member("Image bilateralFiltered(int32 d, double sigmaColor, double sigmaSpace, "
			   "BorderType borderType = BorderType::Reflect_101) const",
			asMETHOD(I, bilateralFiltered));
		// A member pointer carries no C++ default arguments, so the default of 1 has to be written
		// into the script declaration.
		member("Image& dilate(int32 iterations = 1)", asMETHOD(I, dilate));
		member("Image dilated(int32 iterations = 1) const", asMETHOD(I, dilated));
		member("Image& erode(int32 iterations = 1)", asMETHOD(I, erode));
		member("Image eroded(int32 iterations = 1) const", asMETHOD(I, eroded));
		wrapper("Image& floodFill(const Point& in, const Color& in, FloodFillConnectivity connectivity = "
				"FloodFillConnectivity::Value4, int32 lowerDifference = 0, int32 upperDifference = 0)",
			asFUNCTION(FloodFill));
		wrapper("Image floodFilled(const Point& in, const Color& in, FloodFillConnectivity connectivity = "
				"FloodFillConnectivity::Value4, int32 lowerDifference = 0, int32 upperDifference = 0) const",
			asFUNCTION(FloodFilled));
		// Scripts see three ways to scale: scale(200, 100) comes here, scale(Point(200, 100)) goes
		// to ScalePoint, and scale(0.5) takes the overload with a factor.
		member("Image& scale(int32 width, int32 height, InterpolationAlgorithm interpolation = "
			   "InterpolationAlgorithm::Auto)",
			asMETHODPR(I, scale, (int32, int32, InterpolationAlgorithm), I&));
		member("Image scaled(int32 width, int32 height, InterpolationAlgorithm interpolation = "
			   "InterpolationAlgorithm::Auto) const",
			asMETHODPR(I, scaled, (int32, int32, InterpolationAlgorithm) const, I));
		// Registered through the wrapper because this declaration passes the address of a Point,
		// while the member expects the Point itself.
		wrapper("Image& scale(const Point& in, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto)",
			asFUNCTION(ScalePoint));
		wrapper("Image scaled(const Point& in, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto) "
				"const",
			asFUNCTION(ScaledPoint));
		member("Image& scale(double scaling, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto)",
			asMETHODPR(I, scale, (double, InterpolationAlgorithm), I&));
		member("Image scaled(double scaling, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto) "
			   "const",
			asMETHODPR(I, scaled, (double, InterpolationAlgorithm) const, I));
		// The declaration says bool, but the C++ signature must name AllowScaleUp, or no overload
		// matches.
		member("Image& fit(int32 width, int32 height, bool allowScaleUp = AllowScaleUp::Yes, "
			   "InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto)",
			asMETHODPR(I, fit, (int32, int32, AllowScaleUp, InterpolationAlgorithm), I&));
		member("Image fitted(int32 width, int32 height, bool allowScaleUp = AllowScaleUp::Yes, "
			   "InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto) const",
			asMETHODPR(I, fitted, (int32, int32, AllowScaleUp, InterpolationAlgorithm) const, I));
		wrapper("Image& fit(const Point& in, bool allowScaleUp = AllowScaleUp::Yes, "
				"InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto)",
			asFUNCTION(FitPoint));
		wrapper("Image fitted(const Point& in, bool allowScaleUp = AllowScaleUp::Yes, "
				"InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto) const",
			asFUNCTION(FittedPoint));
		wrapper("Image& border(int32, const Color& in = Palette::White)", asFUNCTION(Border));
		wrapper("Image bordered(int32, const Color& in = Palette::White) const", asFUNCTION(Bordered));
		wrapper("Image& border(int32 top, int32 right, int32 bottom, int32 left, const Color& in = Palette::White)",
			asFUNCTION(Border4));
		wrapper("Image bordered(int32 top, int32 right, int32 bottom, int32 left, const Color& in = Palette::White) "
				"const",
			asFUNCTION(Bordered4));
		// The default colour is a script expression, so Color needs a script constructor that
		// accepts two integers.
		wrapper("Image warpAffine(const Mat3x2& in, const Color& in = Color(0, 0)) const", asFUNCTION(WarpAffine));
		wrapper("Image rotated(double, const Color& in = Color(0, 0)) const", asFUNCTION(Rotated));
		wrapper("Image warpPerspective(const Quad& in, const Color& in = Color(0, 0)) const",
			asFUNCTION(WarpPerspective));
	}

	// Needs Polygon registered as a value type, since the tracing methods return one by value. It
	// also fills in the four enumerations that the processing methods take; their type names must
	// be registered beforehand.
	void RegisterImageTracing(asIScriptEngine* engine)
	{
		constexpr const char* type = "Image";
		const auto member = [engine, type](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod(type, declaration, function, asCALL_THISCALL);
		};
		member("Polygon alphaToPolygon(uint32 threshold = 160, bool allowHoles = AllowHoles::Yes) const",
			asMETHOD(Image, alphaToPolygon));
		member("Polygon alphaToPolygonCentered(uint32 threshold = 160, bool allowHoles = AllowHoles::Yes) const",
			asMETHOD(Image, alphaToPolygonCentered));
		member("Polygon grayscaleToPolygon(uint32 threshold = 160, bool allowHoles = AllowHoles::Yes) const",
			asMETHOD(Image, grayscaleToPolygon));
		member("Polygon grayscaleToPolygonCentered(uint32 threshold = 160, bool allowHoles = AllowHoles::Yes) const",
			asMETHOD(Image, grayscaleToPolygonCentered));
		// Scripts pass these integers straight to the engine's enumeration parameters, so each
		// number must equal the C++ enumerator of the same meaning. Nothing here checks that, so a
		// change on one side must be made on the other.
		Values(engine, "AdaptiveThresholdMethod", { { "Mean", 0 }, { "Gaussian", 1 } });
		Values(engine, "BorderType", { { "Replicate", 0 }, { "Reflect", 1 }, { "Reflect_101", 2 } });
		// These values are the neighbour counts themselves and not positions counted from 0, so a
		// script that omits the connectivity passes 4.
		Values(engine, "FloodFillConnectivity", { { "Value4", 4 }, { "Value8", 8 } });
		// Auto, with the value 5, is what the scale and fit methods receive when a script names no
		// interpolation.
		Values(engine, "InterpolationAlgorithm",
			{ { "Nearest", 0 }, { "Linear", 1 }, { "Cubic", 2 }, { "Area", 3 }, { "Lanczos", 4 }, { "Auto", 5 } });
	}
}
