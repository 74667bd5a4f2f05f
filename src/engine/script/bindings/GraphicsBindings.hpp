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
	/// The texture methods (queries, regions, drawing, region and shape builders) on Texture or a type derived
	/// from it, which DynamicTexture registers again.
	void RegisterTextureMethods(AngelScript::asIScriptEngine* engine, const char* type);

	/// "void release()" of Texture: a fresh empty holder for this handle; other copies keep the texture.
	void ReleaseTextureHandle(Texture* self);

	/// "void release()" of Font: a fresh empty holder for this handle; other copies keep the font.
	void ReleaseFontHandle(Font* self);

	/// DrawableText's paint, stamp and overwrite onto an Image, which the Image registration adds last.
	void RegisterTextPainting(AngelScript::asIScriptEngine* engine);
}
