#pragma once
// For engine programs that swap the renderer for a double that makes no device: the components that would draw
// with that device become the headless ones, so none of them reaches for a context that was never made.
#include "engine/core/engine/ProcessEntry.hpp"
#include "engine/font/CFont_Headless.hpp"
#include "engine/render/headless/CMesh_Null.hpp"
#include "engine/render/headless/CRenderer2D_Null.hpp"
#include "engine/render/headless/CRenderer3D_Null.hpp"
#include "engine/render/headless/CShader_Null.hpp"
#include "engine/render/headless/CTexture_Null.hpp"

namespace vlk::test
{
	template <class Interface, class Component>
	IVelkorComponent* MakeHeadlessComponent()
	{
		return static_cast<Interface*>(new Component);
	}

	/// Call from the same static initialiser that replaces the renderer.
	inline void UseHeadlessDrawingComponents()
	{
		detail::ReplaceComponentFactory(
			IVelkorRenderer3D::EngineSlot, &MakeHeadlessComponent<IVelkorRenderer3D, CRenderer3D_Null>);
		detail::ReplaceComponentFactory(
			IVelkorRenderer2D::EngineSlot, &MakeHeadlessComponent<IVelkorRenderer2D, CRenderer2D_Null>);
		detail::ReplaceComponentFactory(IVelkorMesh::EngineSlot, &MakeHeadlessComponent<IVelkorMesh, CMesh_Null>);
		detail::ReplaceComponentFactory(IVelkorShader::EngineSlot, &MakeHeadlessComponent<IVelkorShader, CShader_Null>);
		detail::ReplaceComponentFactory(
			IVelkorTexture::EngineSlot, &MakeHeadlessComponent<IVelkorTexture, CTexture_Null>);
		// The drawing font component loads its shaders through the renderer; without one it has none to load.
		detail::ReplaceComponentFactory(IVelkorFont::EngineSlot, &MakeHeadlessComponent<IVelkorFont, CFont_Headless>);
	}
}
