// Stand-ins for registration steps whose bindings are still to come: each gives its types only the behaviours
// that every build needs, bound to the engine types, so that other families' declarations naming them work.
#include <angelscript.h>
#include <algorithm>
#include <iterator>
#include <string>
#include "engine/font/DrawableText.hpp"
#include "engine/font/Font.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Shape2D.hpp"
#include "engine/geometry2d/Spline2D.hpp"
#include "engine/image/VideoTexture.hpp"
#include "engine/render/texture/DynamicTexture.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/texture/TexturedCircle.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/render/texture/TexturedRoundRect.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/Placeholders.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// A value type kept alive by copies: the copy constructor and the destructor.
		template <class Type>
		void CopyAndDestroy(asIScriptEngine* engine, const char* name)
		{
			const std::string copy = std::string{ "void f(const " } + name + "&in)";
			engine->RegisterObjectBehaviour(name, asBEHAVE_CONSTRUCT, copy.c_str(), asFUNCTION(CopyConstruct<Type>),
				asCALL_CDECL_OBJLAST);
			engine->RegisterObjectBehaviour(name, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(Destruct<Type>),
				asCALL_CDECL_OBJLAST);
		}
	}

	void PlaceholderNothing(asIScriptEngine*) {}

	void PlaceholderPolygon(asIScriptEngine* engine) { CopyAndDestroy<Polygon>(engine, "Polygon"); }

	void PlaceholderLineString(asIScriptEngine* engine) { CopyAndDestroy<LineString>(engine, "LineString"); }

	void PlaceholderSpline2D(asIScriptEngine* engine) { CopyAndDestroy<Spline2D>(engine, "Spline2D"); }

	void PlaceholderShape2D(asIScriptEngine* engine) { CopyAndDestroy<Shape2D>(engine, "Shape2D"); }


	void PlaceholderTextureRegion(asIScriptEngine* engine) { CopyAndDestroy<TextureRegion>(engine, "TextureRegion"); }

	void PlaceholderTexturedQuad(asIScriptEngine* engine) { CopyAndDestroy<TexturedQuad>(engine, "TexturedQuad"); }

	void PlaceholderTexturedCircle(asIScriptEngine* engine) { CopyAndDestroy<TexturedCircle>(engine, "TexturedCircle"); }

	void PlaceholderTexturedRoundRect(asIScriptEngine* engine) { CopyAndDestroy<TexturedRoundRect>(engine, "TexturedRoundRect"); }

	void PlaceholderDynamicTexture(asIScriptEngine* engine) { CopyAndDestroy<DynamicTexture>(engine, "DynamicTexture"); }

	void PlaceholderVideoTexture(asIScriptEngine* engine) { CopyAndDestroy<VideoTexture>(engine, "VideoTexture"); }

	void PlaceholderFont(asIScriptEngine* engine) { CopyAndDestroy<Font>(engine, "Font"); }

	void PlaceholderDrawableText(asIScriptEngine* engine) { CopyAndDestroy<DrawableText>(engine, "DrawableText"); }



	bool IsPlaceholder(void (*function)(asIScriptEngine*)) noexcept
	{
		// Each family's registration takes its stand-in out of this list with the stand-in itself.
		constexpr void (*standIns[])(asIScriptEngine*) = {
			&PlaceholderDrawableText,
			&PlaceholderDynamicTexture,
			&PlaceholderFont,
			&PlaceholderLineString,
			&PlaceholderNothing,
			&PlaceholderPolygon,
			&PlaceholderShape2D,
			&PlaceholderSpline2D,
			&PlaceholderTextureRegion,
			&PlaceholderTexturedCircle,
			&PlaceholderTexturedQuad,
			&PlaceholderTexturedRoundRect,
			&PlaceholderVideoTexture,
		};
		return std::find(std::begin(standIns), std::end(standIns), function) != std::end(standIns);
	}
}
