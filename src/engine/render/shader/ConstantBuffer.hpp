#pragma once
#include <memory>
#include "engine/render/shader/ConstantBufferBase.hpp"

namespace vlk
{
	/// A typed constant block in 16-byte-aligned storage, value-initialised (each block type brings its own start
	/// contents), with a dirty flag: set after construction and after every write access, cleared by the upload.
	/// Read access leaves it as it is.
	template <class Type>
	class ConstantBuffer
	{
	public:
		static_assert(((sizeof(Type) % 16) == 0), "a constant block is made of 16-byte rows");

		ConstantBuffer()
			: m_base{ sizeof(Type) },
			  m_data{ std::make_unique<Storage>() }
		{}

		/// Over a detail made elsewhere (tests, back ends).
		explicit ConstantBuffer(std::shared_ptr<IConstantBufferDetail> detail)
			: m_base{ std::move(detail) },
			  m_data{ std::make_unique<Storage>() }
		{}

		ConstantBuffer(const ConstantBuffer&) = delete;
		ConstantBuffer& operator=(const ConstantBuffer&) = delete;

		/// Write access.
		[[nodiscard]] Type* operator->() noexcept
		{
			m_isDirty = true;
			return &m_data->value;
		}

		[[nodiscard]] const Type* operator->() const noexcept { return &m_data->value; }

		/// Write access.
		[[nodiscard]] Type& get() noexcept
		{
			m_isDirty = true;
			return m_data->value;
		}

		[[nodiscard]] const Type& get() const noexcept { return m_data->value; }

		[[nodiscard]] const Type& read() const noexcept { return m_data->value; }

		[[nodiscard]] bool isDirty() const noexcept { return m_isDirty; }

		/// The upload before a draw: when dirty, clears the flag and sends the block; otherwise nothing (true).
		bool update()
		{
			if (!m_isDirty)
			{
				return true;
			}
			m_isDirty = false;
			return m_base.update(&m_data->value, sizeof(Type));
		}

		[[nodiscard]] const ConstantBufferBase& base() const noexcept { return m_base; }

		[[nodiscard]] static constexpr std::size_t Size() noexcept { return sizeof(Type); }

	private:
		struct alignas(16) Storage
		{
			Type value{};
		};

		ConstantBufferBase m_base;

		std::unique_ptr<Storage> m_data;

		bool m_isDirty = true;
	};
}
