// velkor: internal
#pragma once
// The registration steps of the texture regions, the textured shapes, DynamicTexture and VideoTexture (the table in
// ScriptRegistration.cpp calls them in its order, after Texture).

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// TextureRegion: its three fields, construction from a texture, and its region, drawing and shape builders.
	void RegisterTextureRegion(AngelScript::asIScriptEngine* engine);

	/// TexturedQuad: its four fields, copy and drawing.
	void RegisterTexturedQuad(AngelScript::asIScriptEngine* engine);

	/// TexturedCircle: its three fields, construction from a texture, a UV rectangle and a circle, and drawing.
	void RegisterTexturedCircle(AngelScript::asIScriptEngine* engine);

	/// TexturedRoundRect: as TexturedCircle, over a rounded rectangle.
	void RegisterTexturedRoundRect(AngelScript::asIScriptEngine* engine);

	/// DynamicTexture: construction with or without pixels, the fills, the handle operations and the texture methods.
	void RegisterDynamicTexture(AngelScript::asIScriptEngine* engine);

	/// VideoTexture: opening a file, playback, the frame texture and the texture methods on the frame shown.
	void RegisterVideoTexture(AngelScript::asIScriptEngine* engine);
}
