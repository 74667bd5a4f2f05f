// TextureRegion for scripts: the engine's region, its fields viewed in place and its members bound directly. The
// texture field is a handle, so copies and assignments share the texture (the shared holder is taken before the old
// one is dropped, which makes self-assignment safe).
#include <angelscript.h>
#include <cstddef>
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/render/texture/TexturedRoundRect.hpp"
#include "engine/script/bindings/TextureMethodSet.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// Every number 0 and the empty texture (the engine region has no default constructor).
		void ConstructEmpty(TextureRegion* self) { new (self) TextureRegion(Texture{}, FloatRect{}, Vec2{ 0, 0 }); }
	}

	void RegisterTextureRegion(asIScriptEngine* engine)
	{
		using T = TextureRegion;
		const ValueMembers m{ engine, "TextureRegion" };
		m.property("Texture texture", offsetof(T, texture));
		m.property("FloatRect uvRect", offsetof(T, uvRect));
		m.property("Float2 size", offsetof(T, size));

		m.constructor("void f()", asFUNCTION(ConstructEmpty));
		m.constructor("void f(const TextureRegion& in)", asFUNCTION(CopyConstruct<T>));
		m.constructor("void f(const Texture& in)", asFUNCTION((ConvertConstruct<T, Texture>)));
		m.destructor(asFUNCTION(Destruct<T>));

		m.method("TextureRegion& opAssign(const TextureRegion& in)", asMETHODPR(T, operator=, (const T&), T&));
		m.method("RectF region(double, double) const", asMETHODPR(T, region, (double, double) const, RectF));
		m.method("RectF region(Vec2 pos = Vec2(0, 0)) const", asMETHODPR(T, region, (Vec2) const, RectF));
		m.method("RectF regionAt(double, double) const", asMETHODPR(T, regionAt, (double, double) const, RectF));
		m.method("RectF regionAt(Vec2) const", asMETHODPR(T, regionAt, (Vec2) const, RectF));
		m.method("TextureRegion stretched(double, double) const", asMETHODPR(T, stretched, (double, double) const, T));
		m.method("TextureRegion stretched(Vec2) const", asMETHODPR(T, stretched, (Vec2) const, T));

		RegisterTextureDraws<T>(engine, m.type);
		RegisterTextureRegionChanges<T>(engine, m.type);
		m.method("TextureRegion fitted(double, double, bool scaleUp = AllowScaleUp::Yes) const",
			asMETHODPR(T, fitted, (double, double, bool) const, T));
		m.method("TextureRegion fitted(Vec2, bool scaleUp = AllowScaleUp::Yes) const",
			asMETHODPR(T, fitted, (Vec2, bool) const, T));
		RegisterTextureRotations<T>(engine, m.type);
		m.method("TexturedRoundRect rounded(double) const", asMETHODPR(T, rounded, (double) const, TexturedRoundRect));
	}
}
