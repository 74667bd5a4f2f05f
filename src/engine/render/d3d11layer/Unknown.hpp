// velkor: internal
#pragma once
#include <atomic>
#include "engine/render/d3d11layer/D3D11Types.hpp"

namespace vlk::d3d11layer
{
	/// An interface id: a tag object compared by address.
	struct IID
	{
		const char* name = nullptr;
	};

	using REFIID = const IID&;

	inline constexpr IID IID_IUnknown{ "IUnknown" };
	inline constexpr IID IID_IDXGIFactory1{ "IDXGIFactory1" };
	inline constexpr IID IID_IDXGIFactory2{ "IDXGIFactory2" };
	inline constexpr IID IID_IDXGIFactory5{ "IDXGIFactory5" };
	inline constexpr IID IID_IDXGIAdapter{ "IDXGIAdapter" };
	inline constexpr IID IID_IDXGIAdapter2{ "IDXGIAdapter2" };
	inline constexpr IID IID_IDXGIDevice2{ "IDXGIDevice2" };
	inline constexpr IID IID_ID3D11Device{ "ID3D11Device" };
	inline constexpr IID IID_ID3D11DeviceContext{ "ID3D11DeviceContext" };
	inline constexpr IID IID_ID3D11Texture2D{ "ID3D11Texture2D" };

	/// The reference-counted base of every layer interface.
	class IUnknown
	{
	public:
		[[nodiscard]] static const IID& InterfaceID() noexcept { return IID_IUnknown; }

		virtual UINT AddRef() = 0;

		virtual UINT Release() = 0;

		/// Gives an added reference to the interface `riid` in `object`, or E_NOINTERFACE and null.
		virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;

	protected:
		~IUnknown() = default;
	};

	/// The intrusive count of an implementation; the object deletes itself at zero. `Base` is the interface
	/// the implementation derives from (the most derived one it offers).
	template <class Base>
	class RefCounted : public Base
	{
	public:
		UINT AddRef() override { return ++m_count; }

		UINT Release() override
		{
			const UINT count = --m_count;
			if (count == 0)
			{
				destroy();
			}
			return count;
		}

	protected:
		RefCounted() = default;

		virtual ~RefCounted() = default;

		/// Deletes the object; an implementation whose GL work belongs to another thread queues it instead.
		virtual void destroy() { delete this; }

	private:
		std::atomic<UINT> m_count{ 1 };
	};

	/// QueryInterface of an object that offers `Interfaces`: the first whose id is `riid` gets an added reference.
	template <class... Interfaces, class Self>
	HRESULT AnswerInterface(Self* self, REFIID riid, void** object)
	{
		if (!object)
		{
			return E_INVALIDARG;
		}
		*object = nullptr;
		const bool found = ((&riid == &Interfaces::InterfaceID()
								&& (*object = static_cast<Interfaces*>(self), true))
			|| ...);
		if (!found)
		{
			return E_NOINTERFACE;
		}
		self->AddRef();
		return S_OK;
	}
}
