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

	/// The parts of RegisterImage, in its order: the processing methods, images onto images, the outline
	/// tracing with the processing enumerations (ImageProcessing.cpp), and the shapes' painters (ImagePainting.cpp).
	void RegisterImageProcessing(AngelScript::asIScriptEngine* engine);
	void RegisterImageOntoImage(AngelScript::asIScriptEngine* engine);
	void RegisterImageTracing(AngelScript::asIScriptEngine* engine);
	void RegisterShapePainting(AngelScript::asIScriptEngine* engine);
}
