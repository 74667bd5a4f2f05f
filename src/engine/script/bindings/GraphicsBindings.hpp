// velkor: internal
#pragma once
// What the texture and font bindings share across their files.

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk
{
	class Texture;
	class Font;
}

namespace vlk::detail
{
	/// "void release()" of Texture: a fresh empty holder for this handle; other copies keep the texture.
	void ReleaseTextureHandle(Texture* self);

	/// "void release()" of Font: a fresh empty holder for this handle; other copies keep the font.
	void ReleaseFontHandle(Font* self);
}
