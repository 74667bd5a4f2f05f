// velkor: internal
#pragma once
// The parts of the Image registration step that other files define.

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// The parts of RegisterImage, in its order: the processing methods, images onto images, the outline
	/// tracing with the processing enumerations (ImageProcessing.cpp), and the shapes' painters (ImagePainting.cpp).
	void RegisterImageProcessing(AngelScript::asIScriptEngine* engine);
	void RegisterImageOntoImage(AngelScript::asIScriptEngine* engine);
	void RegisterImageTracing(AngelScript::asIScriptEngine* engine);
	void RegisterShapePainting(AngelScript::asIScriptEngine* engine);
}
