// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/Types.hpp"
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"
#include "engine/render/shader/IConstantBufferDetail.hpp"

namespace vlk
{
	/// One dynamic constant buffer of a fixed size, made on first use from the renderer's device and rewritten
	/// whole on every update. Nothing reaches the device before that, so constant buffers can be made before it.
	class ConstantBufferDetail_D3D11 : public IConstantBufferDetail
	{
	public:
		explicit ConstantBufferDetail_D3D11(std::size_t size) noexcept
			: m_size{ static_cast<uint32>(size) }
		{}

		ConstantBufferDetail_D3D11(const ConstantBufferDetail_D3D11&) = delete;
		ConstantBufferDetail_D3D11& operator=(const ConstantBufferDetail_D3D11&) = delete;

		~ConstantBufferDetail_D3D11() override;

		/// Maps with discard and copies `size` bytes (at most the buffer's); false when the buffer cannot be made
		/// or mapped.
		bool update(const void* data, std::size_t size) override;

		/// The address of the buffer pointer for a one-buffer Set*ConstantBuffers, making the buffer first when
		/// needed (a buffer never updated binds uninitialised contents).
		[[nodiscard]] d3d11layer::ID3D11Buffer* const* getBufferPtr();

		[[nodiscard]] uint32 size() const noexcept { return m_size; }

	private:
		d3d11layer::ID3D11DeviceContext* m_context = nullptr;

		uint32 m_size;

		d3d11layer::ComPtr<d3d11layer::ID3D11Buffer> m_buffer;

		[[nodiscard]] bool create();
	};
}
