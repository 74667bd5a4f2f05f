/*
 * Ties a constant block to a back-end detail, either chosen from the build's renderer option or
 * passed in by the caller; later uploads go through that detail.
 */
#include "engine/render/shader/ConstantBufferBase.hpp"
#include "engine/core/component/EngineOption.hpp"
#include "engine/render/gl4/ConstantBufferDetail_GL4.hpp"
#include "engine/render/headless/ConstantBufferDetail_Null.hpp"

namespace vlk
{
	ConstantBufferBase::ConstantBufferBase(const std::size_t size)
		: m_detail{ detail::CreateConstantBufferDetail(size) }
	{}

	// Takes over the pointer by move. It must not be null, since update calls through it without a
	// test.
	ConstantBufferBase::ConstantBufferBase(std::shared_ptr<IConstantBufferDetail> detail) noexcept
		: m_detail{ std::move(detail) }
	{}

	bool ConstantBufferBase::update(const void* data, const std::size_t size) const
	{
		return m_detail->update(data, size);
	}

	namespace detail
	{
		std::shared_ptr<IConstantBufferDetail> CreateConstantBufferDetail(const std::size_t size)
		{
			switch (ChooseConstantBufferDetail(BuildRendererOption))
			{
			case ConstantBufferDetailKind::OpenGL:
				return std::make_shared<ConstantBufferDetail_GL4>(size);
			case ConstantBufferDetailKind::Direct3D11:
				// No Direct3D 11 back end in this build: executables with that option do not link.
			case ConstantBufferDetailKind::Null:
				break;
			}
			// Reached by leaving the switch; the size is not needed, as this detail stores
			// nothing.
			return std::make_shared<ConstantBufferDetail_Null>();
		}
	}
}
