/*
 * Gathers the headless classes into one constant table of factory functions keyed by interface.
 * Nothing is created until an entry is called, and constinit has the table filled before any
 * dynamic initialisation runs, so start-up code can read it.
 */
#include "engine/render/BackendClasses.hpp"
#include "engine/render/headless/CMesh_Null.hpp"
#include "engine/render/headless/CRenderer2D_Null.hpp"
#include "engine/render/headless/CRenderer3D_Null.hpp"
#include "engine/render/headless/CRenderer_Null.hpp"
#include "engine/render/headless/CShader_Null.hpp"
#include "engine/render/headless/CTexture_Null.hpp"
#include "engine/render/headless/ConstantBufferDetail_Null.hpp"

namespace vlk::detail
{
	// The headless components reach each other through the engine's slots by interface alone: nothing to connect.
	constinit const BackendClasses HeadlessBackendClasses{
		.renderer3D = &MakeComponent<IVelkorRenderer3D, CRenderer3D_Null>,
		.renderer2D = &MakeComponent<IVelkorRenderer2D, CRenderer2D_Null>,
		.mesh = &MakeComponent<IVelkorMesh, CMesh_Null>,
		.shader = &MakeComponent<IVelkorShader, CShader_Null>,
		.texture = &MakeComponent<IVelkorTexture, CTexture_Null>,
		.renderer = &MakeComponent<IVelkorRenderer, CRenderer_Null>,
		.makeConstantBufferDetail = [](std::size_t) -> std::shared_ptr<IConstantBufferDetail> {
			// The size is dropped because the null detail stores nothing; each call still makes a
			// separate object.
			return std::make_shared<ConstantBufferDetail_Null>();
		},
		.connect = nullptr,
	};
}
