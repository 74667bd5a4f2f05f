// velkor: internal
#pragma once
// The texture method set (queries, regions, drawing, region and shape builders) for a class with Texture's member
// functions: Texture itself (and DynamicTexture, derived from it) or VideoTexture, whose members act on the frame it
// shows. One list of declarations serves all three. Included by binding files only.
#include <angelscript.h>
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/render/texture/TexturedRoundRect.hpp"
#include "engine/script/detail/ValueMembers.hpp"

namespace vlk::detail
{
	/// The script passes these Vec2 by reference; the engine takes them by value.
	template <class T>
	struct TextureCallWrappers
	{
		static TextureRegion PosSize(const Vec2& pos, const double w, const double h, const T* self)
		{
			return (*self)(pos, w, h);
		}

		static TextureRegion XYSize(const double x, const double y, const Vec2& size, const T* self)
		{
			return (*self)(x, y, size);
		}

		static TextureRegion PosVec(const Vec2& pos, const Vec2& size, const T* self) { return (*self)(pos, size); }
	};

	/// The 14 draws that textures and regions share: whole, at a point, centred, clipped; tinted or by corners.
	template <class T>
	void RegisterTextureDraws(AngelScript::asIScriptEngine* engine, const char* t)
	{
		using namespace AngelScript;
		const ValueMembers m{ engine, t };
		using C = const ColorF&;
		m.fastMethod<static_cast<RectF (T::*)(C) const>(&T::draw)>(
			"RectF draw(const ColorF& in color = Palette::White) const");
		m.fastMethod<static_cast<RectF (T::*)(C, C, C, C) const>(&T::draw)>(
			"RectF draw(const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) const");
		m.fastMethod<static_cast<RectF (T::*)(double, double, C) const>(&T::draw)>(
			"RectF draw(double x, double y, const ColorF& in color = Palette::White) const");
		m.fastMethod<static_cast<RectF (T::*)(double, double, C, C, C, C) const>(&T::draw)>(
			"RectF draw(double x, double y, const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) "
			"const");
		m.fastMethod<static_cast<RectF (T::*)(const Vec2&, C) const>(&T::draw)>(
			"RectF draw(const Vec2& in, const ColorF& in color = Palette::White) const");
		m.fastMethod<static_cast<RectF (T::*)(const Vec2&, C, C, C, C) const>(&T::draw)>(
			"RectF draw(const Vec2& in, const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) const");
		m.fastMethod<static_cast<RectF (T::*)(double, double, C) const>(&T::drawAt)>(
			"RectF drawAt(double x, double y, const ColorF& in color = Palette::White) const");
		m.fastMethod<static_cast<RectF (T::*)(double, double, C, C, C, C) const>(&T::drawAt)>(
			"RectF drawAt(double x, double y, const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) "
			"const");
		m.fastMethod<static_cast<RectF (T::*)(const Vec2&, C) const>(&T::drawAt)>(
			"RectF drawAt(const Vec2& in, const ColorF& in color = Palette::White) const");
		m.fastMethod<static_cast<RectF (T::*)(const Vec2&, C, C, C, C) const>(&T::drawAt)>(
			"RectF drawAt(const Vec2& in, const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) "
			"const");
		m.fastMethod<static_cast<RectF (T::*)(double, double, const RectF&, C) const>(&T::drawClipped)>(
			"RectF drawClipped(double x, double y, const RectF& in, const ColorF& in color = Palette::White) const");
		m.fastMethod<static_cast<RectF (T::*)(const Vec2&, const RectF&, C) const>(&T::drawClipped)>(
			"RectF drawClipped(const Vec2& in, const RectF& in, const ColorF& in color = Palette::White) const");
		m.fastMethod<static_cast<RectF (T::*)(double, double, const RectF&, C) const>(&T::drawAtClipped)>(
			"RectF drawAtClipped(double x, double y, const RectF& in, const ColorF& in color = Palette::White) const");
		m.fastMethod<static_cast<RectF (T::*)(const Vec2&, const RectF&, C) const>(&T::drawAtClipped)>(
			"RectF drawAtClipped(const Vec2& in, const RectF& in, const ColorF& in color = Palette::White) const");
	}

	/// mirrored, flipped, scaled and resized, which textures and regions share (each giving a TextureRegion).
	template <class T, class Region = TextureRegion>
	void RegisterTextureRegionChanges(AngelScript::asIScriptEngine* engine, const char* t)
	{
		using namespace AngelScript;
		const ValueMembers m{ engine, t };
		m.method("TextureRegion mirrored() const", asMETHODPR(T, mirrored, () const, Region));
		m.method("TextureRegion mirrored(bool) const", asMETHODPR(T, mirrored, (bool) const, Region));
		m.method("TextureRegion flipped() const", asMETHODPR(T, flipped, () const, Region));
		m.method("TextureRegion flipped(bool) const", asMETHODPR(T, flipped, (bool) const, Region));
		m.method("TextureRegion scaled(double) const", asMETHODPR(T, scaled, (double) const, Region));
		m.method("TextureRegion scaled(double, double) const", asMETHODPR(T, scaled, (double, double) const, Region));
		m.method("TextureRegion scaled(Vec2) const", asMETHODPR(T, scaled, (Vec2) const, Region));
		m.method("TextureRegion resized(double) const", asMETHODPR(T, resized, (double) const, Region));
		m.method("TextureRegion resized(double, double) const", asMETHODPR(T, resized, (double, double) const, Region));
		m.method("TextureRegion resized(Vec2) const", asMETHODPR(T, resized, (Vec2) const, Region));
	}

	/// rotated and rotatedAt, which give a TexturedQuad.
	template <class T>
	void RegisterTextureRotations(AngelScript::asIScriptEngine* engine, const char* t)
	{
		using namespace AngelScript;
		const ValueMembers m{ engine, t };
		m.method("TexturedQuad rotated(double) const", asMETHODPR(T, rotated, (double) const, TexturedQuad));
		m.method("TexturedQuad rotatedAt(double, double, double) const",
			asMETHODPR(T, rotatedAt, (double, double, double) const, TexturedQuad));
		m.method("TexturedQuad rotatedAt(const Vec2& in, double) const",
			asMETHODPR(T, rotatedAt, (const Vec2&, double) const, TexturedQuad));
	}

	/// Registers the set on the script type `t`, bound to T's members. Without `withFormatQueries`, srgbSampling,
	/// isSDF and hasDepth are left out (a video's frames are plain RGBA).
	template <class T>
	void RegisterTextureMethodSet(AngelScript::asIScriptEngine* engine, const char* t, const bool withFormatQueries)
	{
		using namespace AngelScript;
		const ValueMembers m{ engine, t };
		m.method("int32 width() const", asMETHOD(T, width));
		m.method("int32 height() const", asMETHOD(T, height));
		m.method("Point size() const", asMETHOD(T, size));
		m.method("bool hasMipMap() const", asMETHOD(T, hasMipMap));
		if (withFormatQueries)
		{
			m.method("bool srgbSampling() const", asMETHOD(T, srgbSampling));
			m.method("bool isSDF() const", asMETHOD(T, isSDF));
			m.method("bool hasDepth() const", asMETHOD(T, hasDepth));
		}

		m.method("Rect region(int32, int32) const", asMETHODPR(T, region, (int32, int32) const, Rect));
		m.method("Rect region(Point = Point(0, 0)) const", asMETHODPR(T, region, (Point) const, Rect));
		m.method("RectF region(double, double) const", asMETHODPR(T, region, (double, double) const, RectF));
		m.method("RectF region(Vec2) const", asMETHODPR(T, region, (Vec2) const, RectF));
		m.method("RectF regionAt(double, double) const", asMETHODPR(T, regionAt, (double, double) const, RectF));
		m.method("RectF regionAt(Vec2) const", asMETHODPR(T, regionAt, (Vec2) const, RectF));

		RegisterTextureDraws<T>(engine, t);

		using R = TextureRegion;
		using W = TextureCallWrappers<T>;
		m.method("TextureRegion opCall(double, double, double, double) const",
			asMETHODPR(T, operator(), (double, double, double, double) const, R));
		m.wrapper("TextureRegion opCall(const Vec2& in, double, double) const", asFUNCTION(W::PosSize));
		m.method("TextureRegion opCall(double, double, double) const",
			asMETHODPR(T, operator(), (double, double, double) const, R));
		m.wrapper("TextureRegion opCall(double, double, const Vec2& in) const", asFUNCTION(W::XYSize));
		m.wrapper("TextureRegion opCall(const Vec2& in, const Vec2& in) const", asFUNCTION(W::PosVec));
		m.method("TextureRegion opCall(const RectF& in) const", asMETHODPR(T, operator(), (const RectF&) const, R));
		m.method("TextureRegion uv(double, double, double, double) const",
			asMETHODPR(T, uv, (double, double, double, double) const, R));
		m.method("TextureRegion uv(const RectF& in) const", asMETHODPR(T, uv, (const RectF&) const, R));
		RegisterTextureRegionChanges<T, R>(engine, t);
		m.method("TextureRegion repeated(double, double) const", asMETHODPR(T, repeated, (double, double) const, R));
		m.method("TextureRegion repeated(Vec2) const", asMETHODPR(T, repeated, (Vec2) const, R));
		m.method("TextureRegion mapped(double, double) const", asMETHODPR(T, mapped, (double, double) const, R));
		m.method("TextureRegion mapped(Vec2) const", asMETHODPR(T, mapped, (Vec2) const, R));
		m.method("TextureRegion fitted(double, double, bool scaleUp = AllowScaleUp::Yes) const",
			asMETHODPR(T, fitted, (double, double, bool) const, R));
		m.method("TextureRegion fitted(const Vec2& in, bool scaleUp = AllowScaleUp::Yes) const",
			asMETHODPR(T, fitted, (const Vec2&, bool) const, R));
		RegisterTextureRotations<T>(engine, t);
		m.method("TexturedRoundRect rounded(double) const", asMETHODPR(T, rounded, (double) const, TexturedRoundRect));
		m.method("TexturedRoundRect rounded(double, double, double, double, double) const",
			asMETHODPR(T, rounded, (double, double, double, double, double) const, TexturedRoundRect));
	}
}
