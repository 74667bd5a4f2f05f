// velkor: internal
#pragma once
// The registration steps of the graphics bindings (the table in ScriptRegistration.cpp calls them in its order).

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// The ten script names of the engine's texture pixel formats.
	void RegisterTexturePixelFormat(AngelScript::asIScriptEngine* engine);

	/// TextureFormat: constructors, the queries of the engine's format table, == and the TextureFormat:: names.
	void RegisterTextureFormat(AngelScript::asIScriptEngine* engine);

	/// The five TextureDesc values.
	void RegisterTextureDesc(AngelScript::asIScriptEngine* engine);

	/// The FontStyle bit sets.
	void RegisterFontStyle(AngelScript::asIScriptEngine* engine);

	/// The built-in typefaces, with the short weight names as aliases.
	void RegisterTypeface(AngelScript::asIScriptEngine* engine);

	/// Bitmap, SDF and MSDF.
	void RegisterFontMethod(AngelScript::asIScriptEngine* engine);

	/// TextStyle: construction, copy and the TextStyle:: factories.
	void RegisterTextStyle(AngelScript::asIScriptEngine* engine);

	/// The script's Camera2DParameters record: its numbers, the default constructor and the presets.
	void RegisterCamera2DParameters(AngelScript::asIScriptEngine* engine);

	/// The CameraControl bit sets.
	void RegisterCameraControl(AngelScript::asIScriptEngine* engine);

	/// Camera2D: constructors (from a preset or a script record), centre and scale, update and draw.
	void RegisterCamera2D(AngelScript::asIScriptEngine* engine);
}
