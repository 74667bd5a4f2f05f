// velkor: internal
#pragma once

namespace vlk
{
	class CMesh_GL4;
	class CRenderer2D_GL4;
	class CRenderer3D_GL4;
	class CRenderer_GL4;
	class CShader_GL4;
	class CTexture_GL4;

	/// The OpenGL back end's components, as the engine built them: how they reach each other. The renderer owns it;
	/// a slot that holds another class (a test's double, the headless shaders of a build without OpenGL shaders)
	/// is null here.
	struct GL4Backend
	{
		CRenderer_GL4* renderer = nullptr;

		CRenderer2D_GL4* renderer2D = nullptr;

		CRenderer3D_GL4* renderer3D = nullptr;

		CMesh_GL4* mesh = nullptr;

		CShader_GL4* shader = nullptr;

		CTexture_GL4* texture = nullptr;
	};
}
