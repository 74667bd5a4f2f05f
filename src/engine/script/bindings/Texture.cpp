// Texture for scripts: a handle, so copies share one texture and only the ID holder is copied. Constructors and
// the handle operations are wrappers in script memory; the texture methods are the engine's own, with wrappers only
// where the script passes a Vec2 by reference and the engine takes it by value.
#include <angelscript.h>
#include "engine/image/Image.hpp"
#include "engine/render/texture/Emoji.hpp"
#include "engine/render/texture/Icon.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/render/texture/TexturedRoundRect.hpp"
#include "engine/script/bindings/GraphicsBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		[[nodiscard]] TextureDesc Desc(const int32 desc) noexcept { return static_cast<TextureDesc>(desc & 0xFF); }

		void ConstructFromImage(const Image& image, const int32 desc, Texture* self)
		{
			new (self) Texture(image, Desc(desc));
		}

		void ConstructFromPath(const String& path, const int32 desc, Texture* self)
		{
			new (self) Texture(path, Desc(desc));
		}

		void ConstructFromPaths(const String& rgb, const String& alpha, const int32 desc, Texture* self)
		{
			new (self) Texture(rgb, alpha, Desc(desc));
		}

		void ConstructFromColor(const Color& rgb, const String& alpha, const int32 desc, Texture* self)
		{
			new (self) Texture(rgb, alpha, Desc(desc));
		}

		void ConstructFromEmoji(const Emoji& emoji, const int32 desc, Texture* self)
		{
			new (self) Texture(emoji, Desc(desc));
		}

		void ConstructFromIcon(const Icon& icon, const int32 size, const int32 desc, Texture* self)
		{
			new (self) Texture(icon, size, Desc(desc));
		}

		TextureRegion CallPosSize(const Vec2& pos, const double w, const double h, const Texture* self)
		{
			return (*self)(pos, w, h);
		}

		TextureRegion CallXYSize(const double x, const double y, const Vec2& size, const Texture* self)
		{
			return (*self)(x, y, size);
		}

		TextureRegion CallPosVec(const Vec2& pos, const Vec2& size, const Texture* self) { return (*self)(pos, size); }
	}

	void ReleaseTextureHandle(Texture* self) { self->release(); }

	void RegisterTextureMethods(asIScriptEngine* engine, const char* t)
	{
		using T = Texture;
		auto method = [engine, t](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod(t, declaration, function, asCALL_THISCALL);
		};
		auto wrapper = [engine, t](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod(t, declaration, function, asCALL_CDECL_OBJLAST);
		};
		method("int32 width() const", asMETHOD(T, width));
		method("int32 height() const", asMETHOD(T, height));
		method("Point size() const", asMETHOD(T, size));
		method("bool hasMipMap() const", asMETHOD(T, hasMipMap));
		method("bool srgbSampling() const", asMETHOD(T, srgbSampling));
		method("bool isSDF() const", asMETHOD(T, isSDF));
		method("bool hasDepth() const", asMETHOD(T, hasDepth));

		method("Rect region(int32, int32) const", asMETHODPR(T, region, (int32, int32) const, Rect));
		method("Rect region(Point = Point(0, 0)) const", asMETHODPR(T, region, (Point) const, Rect));
		method("RectF region(double, double) const", asMETHODPR(T, region, (double, double) const, RectF));
		method("RectF region(Vec2) const", asMETHODPR(T, region, (Vec2) const, RectF));
		method("RectF regionAt(double, double) const", asMETHODPR(T, regionAt, (double, double) const, RectF));
		method("RectF regionAt(Vec2) const", asMETHODPR(T, regionAt, (Vec2) const, RectF));

		using C = const ColorF&;
		method("RectF draw(const ColorF& in color = Palette::White) const", asMETHODPR(T, draw, (C) const, RectF));
		method("RectF draw(const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) const",
			asMETHODPR(T, draw, (C, C, C, C) const, RectF));
		method("RectF draw(double x, double y, const ColorF& in color = Palette::White) const",
			asMETHODPR(T, draw, (double, double, C) const, RectF));
		method("RectF draw(double x, double y, const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) const",
			asMETHODPR(T, draw, (double, double, C, C, C, C) const, RectF));
		method("RectF draw(const Vec2& in, const ColorF& in color = Palette::White) const",
			asMETHODPR(T, draw, (const Vec2&, C) const, RectF));
		method("RectF draw(const Vec2& in, const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) const",
			asMETHODPR(T, draw, (const Vec2&, C, C, C, C) const, RectF));
		method("RectF drawAt(double x, double y, const ColorF& in color = Palette::White) const",
			asMETHODPR(T, drawAt, (double, double, C) const, RectF));
		method("RectF drawAt(double x, double y, const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) const",
			asMETHODPR(T, drawAt, (double, double, C, C, C, C) const, RectF));
		method("RectF drawAt(const Vec2& in, const ColorF& in color = Palette::White) const",
			asMETHODPR(T, drawAt, (const Vec2&, C) const, RectF));
		method("RectF drawAt(const Vec2& in, const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) const",
			asMETHODPR(T, drawAt, (const Vec2&, C, C, C, C) const, RectF));
		method("RectF drawClipped(double x, double y, const RectF& in, const ColorF& in color = Palette::White) const",
			asMETHODPR(T, drawClipped, (double, double, const RectF&, C) const, RectF));
		method("RectF drawClipped(const Vec2& in, const RectF& in, const ColorF& in color = Palette::White) const",
			asMETHODPR(T, drawClipped, (const Vec2&, const RectF&, C) const, RectF));
		method("RectF drawAtClipped(double x, double y, const RectF& in, const ColorF& in color = Palette::White) const",
			asMETHODPR(T, drawAtClipped, (double, double, const RectF&, C) const, RectF));
		method("RectF drawAtClipped(const Vec2& in, const RectF& in, const ColorF& in color = Palette::White) const",
			asMETHODPR(T, drawAtClipped, (const Vec2&, const RectF&, C) const, RectF));

		using R = TextureRegion;
		method("TextureRegion opCall(double, double, double, double) const",
			asMETHODPR(T, operator(), (double, double, double, double) const, R));
		wrapper("TextureRegion opCall(const Vec2& in, double, double) const", asFUNCTION(CallPosSize));
		method("TextureRegion opCall(double, double, double) const",
			asMETHODPR(T, operator(), (double, double, double) const, R));
		wrapper("TextureRegion opCall(double, double, const Vec2& in) const", asFUNCTION(CallXYSize));
		wrapper("TextureRegion opCall(const Vec2& in, const Vec2& in) const", asFUNCTION(CallPosVec));
		method("TextureRegion opCall(const RectF& in) const", asMETHODPR(T, operator(), (const RectF&) const, R));
		method("TextureRegion uv(double, double, double, double) const",
			asMETHODPR(T, uv, (double, double, double, double) const, R));
		method("TextureRegion uv(const RectF& in) const", asMETHODPR(T, uv, (const RectF&) const, R));
		method("TextureRegion mirrored() const", asMETHODPR(T, mirrored, () const, R));
		method("TextureRegion mirrored(bool) const", asMETHODPR(T, mirrored, (bool) const, R));
		method("TextureRegion flipped() const", asMETHODPR(T, flipped, () const, R));
		method("TextureRegion flipped(bool) const", asMETHODPR(T, flipped, (bool) const, R));
		method("TextureRegion scaled(double) const", asMETHODPR(T, scaled, (double) const, R));
		method("TextureRegion scaled(double, double) const", asMETHODPR(T, scaled, (double, double) const, R));
		method("TextureRegion scaled(Vec2) const", asMETHODPR(T, scaled, (Vec2) const, R));
		method("TextureRegion resized(double) const", asMETHODPR(T, resized, (double) const, R));
		method("TextureRegion resized(double, double) const", asMETHODPR(T, resized, (double, double) const, R));
		method("TextureRegion resized(Vec2) const", asMETHODPR(T, resized, (Vec2) const, R));
		method("TextureRegion repeated(double, double) const", asMETHODPR(T, repeated, (double, double) const, R));
		method("TextureRegion repeated(Vec2) const", asMETHODPR(T, repeated, (Vec2) const, R));
		method("TextureRegion mapped(double, double) const", asMETHODPR(T, mapped, (double, double) const, R));
		method("TextureRegion mapped(Vec2) const", asMETHODPR(T, mapped, (Vec2) const, R));
		method("TextureRegion fitted(double, double, bool scaleUp = AllowScaleUp::Yes) const",
			asMETHODPR(T, fitted, (double, double, bool) const, R));
		method("TextureRegion fitted(const Vec2& in, bool scaleUp = AllowScaleUp::Yes) const",
			asMETHODPR(T, fitted, (const Vec2&, bool) const, R));
		method("TexturedQuad rotated(double) const", asMETHODPR(T, rotated, (double) const, TexturedQuad));
		method("TexturedQuad rotatedAt(double, double, double) const",
			asMETHODPR(T, rotatedAt, (double, double, double) const, TexturedQuad));
		method("TexturedQuad rotatedAt(const Vec2& in, double) const",
			asMETHODPR(T, rotatedAt, (const Vec2&, double) const, TexturedQuad));
		method("TexturedRoundRect rounded(double) const", asMETHODPR(T, rounded, (double) const, TexturedRoundRect));
		method("TexturedRoundRect rounded(double, double, double, double, double) const",
			asMETHODPR(T, rounded, (double, double, double, double, double) const, TexturedRoundRect));
	}

	void RegisterTexture(asIScriptEngine* engine)
	{
		const char* t = "Texture";
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(DefaultConstruct<Texture>),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f(const Texture& in)",
			asFUNCTION(CopyConstruct<Texture>), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestructAssetHandle<Texture>),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT,
			"void f(const Image& in, TextureDesc = TextureDesc::Unmipped) explicit", asFUNCTION(ConstructFromImage),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT,
			"void f(const String& in, TextureDesc = TextureDesc::Unmipped) explicit", asFUNCTION(ConstructFromPath),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT,
			"void f(const String& in, const String& in, TextureDesc = TextureDesc::Unmipped)",
			asFUNCTION(ConstructFromPaths), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT,
			"void f(const Color& in, const String& in, TextureDesc = TextureDesc::Unmipped)",
			asFUNCTION(ConstructFromColor), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT,
			"void f(const Emoji& in, TextureDesc = TextureDesc::Mipped) explicit", asFUNCTION(ConstructFromEmoji),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT,
			"void f(const Icon& in, int32 size, TextureDesc = TextureDesc::Mipped) explicit",
			asFUNCTION(ConstructFromIcon), asCALL_CDECL_OBJLAST);

		engine->RegisterObjectMethod(t, "Texture& opAssign(const Texture& in)",
			asMETHODPR(Texture, operator=, (const Texture&), Texture&), asCALL_THISCALL);
		engine->RegisterObjectMethod(t, "void release()", asFUNCTION(ReleaseTextureHandle), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(t, "bool opImplConv() const", asFUNCTION(AssetHandleNotEmpty<Texture>),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(t, "bool isEmpty() const", asFUNCTION(AssetHandleIsEmpty<Texture>),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(t, "bool opEquals(const Texture& in)", asFUNCTION(AssetHandleEqualsID<Texture>),
			asCALL_CDECL_OBJLAST);

		RegisterTextureMethods(engine, t);

		engine->RegisterObjectMethod(t, "void swap(Texture& inout)", asMETHOD(Texture, swap), asCALL_THISCALL);
	}
}
