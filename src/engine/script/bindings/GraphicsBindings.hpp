// velkor: internal
#pragma once
// The registration steps of the graphics bindings (the table in ScriptRegistration.cpp calls them in its order).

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
	/// The ten script names of the engine's texture pixel formats.
	void RegisterTexturePixelFormat(AngelScript::asIScriptEngine* engine);

	/// TextureFormat: constructors, the queries of the engine's format table, == and the TextureFormat:: names.
	void RegisterTextureFormat(AngelScript::asIScriptEngine* engine);

	/// The five TextureDesc values.
	void RegisterTextureDesc(AngelScript::asIScriptEngine* engine);

	/// Texture: the handle's constructors and operations, the texture methods and swap.
	void RegisterTexture(AngelScript::asIScriptEngine* engine);

	/// The texture methods (queries, regions, drawing, region and shape builders) on Texture or a type derived
	/// from it, which DynamicTexture registers again.
	void RegisterTextureMethods(AngelScript::asIScriptEngine* engine, const char* type);

	/// "void release()" of Texture: a fresh empty holder for this handle; other copies keep the texture.
	void ReleaseTextureHandle(Texture* self);

	/// The FontStyle bit sets.
	void RegisterFontStyle(AngelScript::asIScriptEngine* engine);

	/// The built-in typefaces, with the short weight names as aliases.
	void RegisterTypeface(AngelScript::asIScriptEngine* engine);

	/// Bitmap, SDF and MSDF.
	void RegisterFontMethod(AngelScript::asIScriptEngine* engine);

	/// TextStyle: construction, copy and the TextStyle:: factories.
	void RegisterTextStyle(AngelScript::asIScriptEngine* engine);

	/// Font: constructors from files and typefaces, the handle operations, metrics, glyphs and the call operators.
	void RegisterFont(AngelScript::asIScriptEngine* engine);

	/// "void release()" of Font: a fresh empty holder for this handle; other copies keep the font.
	void ReleaseFontHandle(Font* self);

	/// DrawableText: its font and text, construction, copy, measuring and drawing.
	void RegisterDrawableText(AngelScript::asIScriptEngine* engine);

	/// DrawableText's paint, stamp and overwrite onto an Image, which the Image registration adds last.
	void RegisterTextPainting(AngelScript::asIScriptEngine* engine);

	/// The script's Camera2DParameters record: its numbers, the default constructor and the presets.
	void RegisterCamera2DParameters(AngelScript::asIScriptEngine* engine);

	/// The CameraControl bit sets.
	void RegisterCameraControl(AngelScript::asIScriptEngine* engine);

	/// Emoji: its code points, the Emoji:: lookups and renderings, and _emoji.
	void RegisterEmoji(AngelScript::asIScriptEngine* engine);

	/// Icon: its family and code, the Icon:: glyph test and renderings, and _icon.
	void RegisterIcon(AngelScript::asIScriptEngine* engine);

	/// Camera2D: constructors (from a preset or a script record), centre and scale, update and draw.
	void RegisterCamera2D(AngelScript::asIScriptEngine* engine);
}
