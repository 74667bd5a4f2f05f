// velkor: internal
#pragma once
#include <utility>
#include "engine/render/d3d11layer/Unknown.hpp"

namespace vlk::d3d11layer
{
	/// An owning reference to a layer interface. `T::InterfaceID()` names T's id for `As`.
	template <class T>
	class ComPtr
	{
	public:
		ComPtr() noexcept = default;

		ComPtr(std::nullptr_t) noexcept {}

		/// Takes an added reference to `pointer`.
		ComPtr(T* pointer) noexcept
			: m_pointer{ pointer }
		{
			if (m_pointer)
			{
				m_pointer->AddRef();
			}
		}

		ComPtr(const ComPtr& other) noexcept
			: ComPtr{ other.m_pointer }
		{}

		ComPtr(ComPtr&& other) noexcept
			: m_pointer{ std::exchange(other.m_pointer, nullptr) }
		{}

		~ComPtr() { Reset(); }

		ComPtr& operator=(const ComPtr& other) noexcept
		{
			ComPtr{ other }.swap(*this);
			return *this;
		}

		ComPtr& operator=(ComPtr&& other) noexcept
		{
			ComPtr{ std::move(other) }.swap(*this);
			return *this;
		}

		ComPtr& operator=(std::nullptr_t) noexcept
		{
			Reset();
			return *this;
		}

		[[nodiscard]] T* Get() const noexcept { return m_pointer; }

		T* operator->() const noexcept { return m_pointer; }

		explicit operator bool() const noexcept { return (m_pointer != nullptr); }

		/// The address of the held pointer, for an out-parameter; the caller has released what it held.
		[[nodiscard]] T** GetAddressOf() noexcept { return &m_pointer; }

		/// The address of the held pointer, for a call that reads an array of one.
		[[nodiscard]] T* const* GetAddressOf() const noexcept { return &m_pointer; }

		/// Releases what it holds, then gives the address for an out-parameter.
		[[nodiscard]] T** ReleaseAndGetAddressOf() noexcept
		{
			Reset();
			return &m_pointer;
		}

		/// Releases the reference; returns the count left (0 when empty).
		UINT Reset() noexcept
		{
			UINT count = 0;
			if (T* pointer = std::exchange(m_pointer, nullptr))
			{
				count = pointer->Release();
			}
			return count;
		}

		/// Asks for another interface of the same object.
		template <class U>
		HRESULT As(ComPtr<U>* other) const
		{
			if (!m_pointer)
			{
				other->Reset();
				return E_NOINTERFACE;
			}
			return m_pointer->QueryInterface(U::InterfaceID(),
				reinterpret_cast<void**>(other->ReleaseAndGetAddressOf()));
		}

		void swap(ComPtr& other) noexcept { std::swap(m_pointer, other.m_pointer); }

	private:
		T* m_pointer = nullptr;
	};
}
