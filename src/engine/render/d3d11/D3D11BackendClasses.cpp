/*
 * Fills the constant table from which the engine makes its Direct3D 11 components, pairing each
 * component interface with its class here. Being constinit, the table is ready before any dynamic
 * initialisation runs, so start-up code elsewhere can read it.
 */
#include "engine/render/BackendClasses.hpp"
#include "engine/render/d3d11/CMesh_D3D11.hpp"
#include "engine/render/d3d11/CRenderer2D_D3D11.hpp"
#include "engine/render/d3d11/CRenderer3D_D3D11.hpp"
#include "engine/render/d3d11/CRenderer_D3D11.hpp"
#include "engine/render/d3d11/CShader_D3D11.hpp"
#include "engine/render/d3d11/CTexture_D3D11.hpp"
#include "engine/render/d3d11/ConstantBufferDetail_D3D11.hpp"

namespace vlk::detail
{
	// The components find the renderer through the engine's slots: nothing to connect.
	constinit const BackendClasses Direct3D11BackendClasses{
		.renderer3D = &MakeComponent<IVelkorRenderer3D, CRenderer3D_D3D11>,
		.renderer2D = &MakeComponent<IVelkorRenderer2D, CRenderer2D_D3D11>,
		.mesh = &MakeComponent<IVelkorMesh, CMesh_D3D11>,
		.shader = &MakeComponent<IVelkorShader, CShader_D3D11>,
		.texture = &MakeComponent<IVelkorTexture, CTexture_D3D11>,
		.renderer = &MakeComponent<IVelkorRenderer, CRenderer_D3D11>,
		.makeConstantBufferDetail = [](const std::size_t size) -> std::shared_ptr<IConstantBufferDetail> {
			// BindConstantBuffer casts back to this concrete type, so a buffer made by another
			// table's entry is ignored there.
			return std::make_shared<ConstantBufferDetail_D3D11>(size);
		},
		.connect = nullptr,
	};
}
