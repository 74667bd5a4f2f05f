// velkor: internal
#pragma once
#include "engine/render/shader/IConstantBufferDetail.hpp"

namespace vlk
{
	/// Headless constant-buffer detail: no device buffer; every upload succeeds and does nothing.
	class ConstantBufferDetail_Null : public IConstantBufferDetail
	{
	public:
		bool update(const void*, std::size_t) override { return true; }
	};
}
