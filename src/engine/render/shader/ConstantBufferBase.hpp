#pragma once
#include <cstddef>
#include <memory>
#include "engine/core/Types.hpp"
#include "engine/render/shader/IConstantBufferDetail.hpp"

namespace vlk
{
	/// A shader constant buffer: one back-end detail shared by every copy. The detail creates its device buffer
	/// on first use, so buffers can be made while the components themselves are being built.
	class ConstantBufferBase
	{
	public:
		/// A detail of the back end this executable was built for; allocation failure throws.
		explicit ConstantBufferBase(std::size_t size);

		/// Shares a detail made elsewhere (tests, back ends).
		explicit ConstantBufferBase(std::shared_ptr<IConstantBufferDetail> detail) noexcept;

		/// Uploads size bytes; false when the device refused.
		bool update(const void* data, std::size_t size) const;

		[[nodiscard]] const std::shared_ptr<IConstantBufferDetail>& _detail() const noexcept { return m_detail; }

	private:
		std::shared_ptr<IConstantBufferDetail> m_detail;
	};

	namespace detail
	{
		/// The detail classes the factory can choose.
		enum class ConstantBufferDetailKind : uint8
		{
			Null,
			OpenGL,
			Direct3D11,
		};

		/// By the renderer option: 0 and 2 OpenGL (0 is OpenGL on this platform), 3 Direct3D 11, every other value
		/// (1 headless included) the null detail.
		[[nodiscard]] constexpr ConstantBufferDetailKind ChooseConstantBufferDetail(const uint8 rendererOption) noexcept
		{
			switch (rendererOption)
			{
			case 0:
			case 2:
				return ConstantBufferDetailKind::OpenGL;
			case 3:
				return ConstantBufferDetailKind::Direct3D11;
			default:
				return ConstantBufferDetailKind::Null;
			}
		}

		/// A new detail of this executable's back end for a buffer of that many bytes.
		[[nodiscard]] std::shared_ptr<IConstantBufferDetail> CreateConstantBufferDetail(std::size_t size);
	}
}
