// velkor: internal
#pragma once
// The registration steps of the image bindings: the file formats and the Image type.

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// The values of ImageFormat.
	void RegisterImageFormat(AngelScript::asIScriptEngine* engine);

	/// Image: construction, storage, pixel access, filling, resizing, clipping, the channel swap and saving.
	void RegisterImage(AngelScript::asIScriptEngine* engine);

	/// The parts of RegisterImage in ImageProcessing.cpp: the processing methods, then the outline tracing and
	/// the processing enumerations.
	void RegisterImageProcessing(AngelScript::asIScriptEngine* engine);
	void RegisterImageTracing(AngelScript::asIScriptEngine* engine);
}
