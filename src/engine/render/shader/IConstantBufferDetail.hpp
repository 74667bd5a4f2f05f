#pragma once
#include <cstddef>

namespace vlk
{
	/// The back-end object behind a constant buffer: uploads its bytes to the device.
	class IConstantBufferDetail
	{
	public:
		virtual ~IConstantBufferDetail() = default;

		/// Copies size bytes to the device buffer; false when the device refused.
		virtual bool update(const void* data, size_t size) = 0;
	};
}
