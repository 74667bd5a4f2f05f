// TexturedQuad, TexturedCircle and TexturedRoundRect for scripts: a shape with a shared texture and its UV
// rectangle. Fields are viewed in place; the draws are the engine's, except that the in-place draw returns the
// stored shape itself, as the script's "const Quad&" and the like ask.
#include <angelscript.h>
#include <cstddef>
#include "engine/render/texture/TexturedCircle.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/render/texture/TexturedRoundRect.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// The engine types have no default constructor: every number 0 and the empty texture.

		void ConstructEmptyQuad(TexturedQuad* self) { new (self) TexturedQuad(Texture{}, FloatRect{}, Quad{}, Float2{}); }

		void ConstructEmptyCircle(TexturedCircle* self) { new (self) TexturedCircle(Texture{}, FloatRect{}, Circle{}); }

		void ConstructEmptyRoundRect(TexturedRoundRect* self)
		{
			new (self) TexturedRoundRect(Texture{}, FloatRect{}, RoundRect{});
		}

		/// Draws in place and returns the stored shape (`Shape Type::*` names it).
		template <class Type, class Shape, Shape Type::*Field>
		const Shape& DrawInPlace(const ColorF& color, const Type* self)
		{
			self->draw(color);
			return self->*Field;
		}

	}
}

#include "textures.inc"
