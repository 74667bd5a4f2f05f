// velkor: internal
#pragma once
#include <unordered_map>
#include <memory>
#include "engine/render/3d/CRenderer3DBase.hpp"
#include "engine/render/3d/Constants3D.hpp"
#include "engine/render/3d/LineBatch3D.hpp"
#include "engine/render/d3d11/D3D11Line3DBatch.hpp"
#include "engine/render/shader/ConstantBuffer.hpp"

namespace vlk
{
	class CMesh_D3D11;
	class CRenderer_D3D11;
	class CShader_D3D11;
	class CTexture_D3D11;

	/// The Direct3D 11 3D renderer: records the frame's mesh draws, lines and states, and executes them in its
	/// flush, which the renderer runs before the 2D flush, into the scene buffer or the selected render texture.
	/// Matrices go into the constant buffers as stored (by rows), which the shaders read as rows.
	class CRenderer3D_D3D11 : public CRenderer3DBase
	{
	public:
		/// No device work.
		CRenderer3D_D3D11();

		~CRenderer3D_D3D11() override;

		/// Loads the standard shaders, the two input layouts and the line batch; throws EngineError. The renderer,
		/// shader, texture and mesh components must be initialised.
		void init() override;

		[[nodiscard]] const LineBatch3D& getLineBatch() const noexcept { return m_lineBatch; }

		[[nodiscard]] const D3D11Line3DBatch& getGPULineBatch() const noexcept { return m_gpuLineBatch; }

		// The constant buffers' CPU copies and their buffers (tests read the buffers back).

		[[nodiscard]] const ConstantBuffer<VSPerView>& getVSPerView() const noexcept { return m_vsPerView; }

		[[nodiscard]] const ConstantBuffer<VSPerObject>& getVSPerObject() const noexcept { return m_vsPerObject; }

		[[nodiscard]] const ConstantBuffer<VSPerMaterial>& getVSPerMaterial() const noexcept { return m_vsPerMaterial; }

		[[nodiscard]] const ConstantBuffer<PSPerFrame>& getPSPerFrame() const noexcept { return m_psPerFrame; }

		[[nodiscard]] const ConstantBuffer<PSPerView>& getPSPerView() const noexcept { return m_psPerView; }

		[[nodiscard]] const ConstantBuffer<PSPerMaterial>& getPSPerMaterial() const noexcept { return m_psPerMaterial; }

	protected:
		[[nodiscard]] LineRoom requestLineRoom(uint32 vertexCount, uint32 indexCount) override;

		/// Draws nothing without a finished init.
		void executeCommands(const Renderer3DCommandRecorder& commands) override;

		void endLineBatch() override;

	private:
		struct StandardShaders;

		CRenderer_D3D11* m_pRenderer = nullptr;

		CShader_D3D11* m_pShader = nullptr;

		CTexture_D3D11* m_pTexture = nullptr;

		CMesh_D3D11* m_pMesh = nullptr;

		std::unique_ptr<StandardShaders> m_standard;

		ConstantBuffer<VSPerView> m_vsPerView;

		ConstantBuffer<VSPerObject> m_vsPerObject;

		ConstantBuffer<VSPerMaterial> m_vsPerMaterial;

		ConstantBuffer<PSPerFrame> m_psPerFrame;

		ConstantBuffer<PSPerView> m_psPerView;

		ConstantBuffer<PSPerMaterial> m_psPerMaterial;

		d3d11layer::ComPtr<d3d11layer::ID3D11InputLayout> m_inputLayoutMesh;

		d3d11layer::ComPtr<d3d11layer::ID3D11InputLayout> m_inputLayoutLine;

		LineBatch3D m_lineBatch{ commandRecorder() };

		D3D11Line3DBatch m_gpuLineBatch;

		/// Per vertex shader met in mesh draws: whether its inputs are the mesh layout's, at its registers.
		std::unordered_map<uint64, bool> m_meshInputsMatch;

		void uploadDirtyBuffers();

		/// Whether the vertex shader reads what the mesh layout feeds where it feeds it; checked once per shader, and
		/// a shader that does not gets one fail line. True when the signature cannot be read (no compiler).
		[[nodiscard]] bool meshInputsMatch(int64 vertexShader);
	};
}
