// velkor: internal
#pragma once
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"

namespace vlk
{
	class D3D11Device;

	/// Copies the finished scene into an image through a CPU-readable staging texture of its size.
	class D3D11ScreenCapture
	{
	public:
		explicit D3D11ScreenCapture(const D3D11Device& device);

		/// The texture's `size` pixels into the image, every alpha 255; false when the staging texture cannot be
		/// made (the image stays) or mapped (the image has the new size, unfilled).
		bool capture(d3d11layer::ID3D11Texture2D* texture, const Point& size);

		[[nodiscard]] const Image& image() const noexcept { return m_image; }

	private:
		d3d11layer::ID3D11Device* m_device = nullptr;

		d3d11layer::ID3D11DeviceContext* m_context = nullptr;

		Image m_image;

		d3d11layer::ComPtr<d3d11layer::ID3D11Texture2D> m_staging;
	};
}
