#include "engine/render/shader/ConstantBufferBase.hpp"

namespace vlk
{
	ConstantBufferBase::ConstantBufferBase(const std::size_t size)
		: m_detail{ detail::CreateConstantBufferDetail(size) }
	{}

	ConstantBufferBase::ConstantBufferBase(std::shared_ptr<IConstantBufferDetail> detail) noexcept
		: m_detail{ std::move(detail) }
	{}

	bool ConstantBufferBase::update(const void* data, const std::size_t size) const
	{
		return m_detail->update(data, size);
	}
}
