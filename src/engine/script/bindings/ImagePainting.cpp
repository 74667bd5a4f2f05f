// Painting onto images from scripts: images painted, stamped and overwritten onto images, and the shapes' paint
// and overwrite members. The engine does the painting; the wrappers only take the script's references.
#include <angelscript.h>
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"
#include "engine/image/Image.hpp"
#include "engine/script/bindings/ImageBindings.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		using ImageAtXY = void (Image::*)(Image&, int32, int32, Color) const;
		using ImageAtPoint = void (Image::*)(Image&, Point, Color) const;

		template <ImageAtXY Operation>
		void AtXY(Image& dst, const int32 x, const int32 y, const Color& color, const Image& self)
		{
			(self.*Operation)(dst, x, y, color);
		}

		template <ImageAtPoint Operation>
		void AtPoint(Image& dst, const Point& pos, const Color& color, const Image& self)
		{
			(self.*Operation)(dst, pos, color);
		}
	}

	void RegisterImageOntoImage(asIScriptEngine* engine)
	{
		constexpr const char* type = "Image";
		const auto wrapper = [engine, type](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod(type, declaration, function, asCALL_CDECL_OBJLAST);
		};
		const auto member = [engine, type](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod(type, declaration, function, asCALL_THISCALL);
		};
		wrapper("void paint(Image& inout, int32, int32, const Color& in = Palette::White) const",
			asFUNCTION(AtXY<&Image::paint>));
		wrapper("void paint(Image& inout, const Point& in, const Color& in = Palette::White) const",
			asFUNCTION(AtPoint<&Image::paint>));
		wrapper("void stamp(Image& inout, int32, int32, const Color& in = Palette::White) const",
			asFUNCTION(AtXY<&Image::stamp>));
		wrapper("void stamp(Image& inout, const Point& in, const Color& in = Palette::White) const",
			asFUNCTION(AtPoint<&Image::stamp>));
		member("void overwrite(Image& inout, int32, int32) const",
			asMETHODPR(Image, overwrite, (Image&, int32, int32) const, void));
		member("void overwrite(Image& inout, Point) const", asMETHODPR(Image, overwrite, (Image&, Point) const, void));
		wrapper("void paintAt(Image& inout, int32, int32, const Color& in = Palette::White) const",
			asFUNCTION(AtXY<&Image::paintAt>));
		wrapper("void paintAt(Image& inout, const Point& in, const Color& in = Palette::White) const",
			asFUNCTION(AtPoint<&Image::paintAt>));
		wrapper("void stampAt(Image& inout, int32, int32, const Color& in = Palette::White) const",
			asFUNCTION(AtXY<&Image::stampAt>));
		wrapper("void stampAt(Image& inout, const Point& in, const Color& in = Palette::White) const",
			asFUNCTION(AtPoint<&Image::stampAt>));
		member("void overwriteAt(Image& inout, int32, int32) const",
			asMETHODPR(Image, overwriteAt, (Image&, int32, int32) const, void));
		member("void overwriteAt(Image& inout, Point) const",
			asMETHODPR(Image, overwriteAt, (Image&, Point) const, void));
	}

	void RegisterShapePainting(asIScriptEngine* engine)
	{
		engine->RegisterObjectMethod("Point", "const Point& paint(Image& inout, const Color& in) const",
			asMETHOD(Point, paint), asCALL_THISCALL);
		engine->RegisterObjectMethod("Point", "const Point& overwrite(Image& inout, const Color& in) const",
			asMETHOD(Point, overwrite), asCALL_THISCALL);
	}
}
