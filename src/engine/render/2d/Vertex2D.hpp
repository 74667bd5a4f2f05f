#pragma once
#include <new>
#include <type_traits>
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector4D.hpp"

namespace vlk
{
	/// One vertex of the 2D batch: the layout of the 2D vertex buffer (position, texture coordinate, colour).
	struct Vertex2D
	{
		using IndexType = uint16;

		Float2 pos;

		/// Texture coordinate, or the pattern coordinate of the dotted-line shaders.
		Float2 tex;

		/// Red, green, blue, alpha as given (not clamped).
		Float4 color;
	};

	static_assert(sizeof(Vertex2D) == 32);

	/// The room handed out by one buffer request. A null pVertex means the request failed.
	struct Vertex2DBufferPointer
	{
		Vertex2D* pVertex = nullptr;

		Vertex2D::IndexType* pIndex = nullptr;

		/// Vertices the current batch held before this request; added to every index written.
		Vertex2D::IndexType indexOffset = 0;
	};

	/// Reserves (vertex count, index count) in the renderer's vertex batch for one shape. It keeps a small callable by
	/// value (at most two pointers and trivially copyable, such as a lambda that captures its batch) without
	/// allocating, and calls it through one function pointer. An unset one hands out no room.
	class BufferCreatorFunc
	{
	public:
		using IndexType = Vertex2D::IndexType;

		BufferCreatorFunc() = default;

		template <class Function>
		requires(not std::is_same_v<std::remove_cvref_t<Function>, BufferCreatorFunc>) &&
			std::is_invocable_r_v<Vertex2DBufferPointer, const Function&, IndexType, IndexType> BufferCreatorFunc(
				const Function& function) noexcept
			: m_call{ &Call<Function> }
		{
			static_assert((sizeof(Function) <= sizeof(m_storage)) && (alignof(Function) <= alignof(void*)),
				"a buffer request keeps at most two pointers");
			static_assert(std::is_trivially_copyable_v<Function> && std::is_trivially_destructible_v<Function>,
				"a buffer request is copied as bytes");
			::new (static_cast<void*>(m_storage)) Function(function);
		}

		Vertex2DBufferPointer operator()(const IndexType vertexCount, const IndexType indexCount) const
		{
			return m_call(m_storage, vertexCount, indexCount);
		}

		[[nodiscard]] explicit operator bool() const noexcept { return (m_call != &NoRoom); }

	private:
		using CallType = Vertex2DBufferPointer (*)(const void*, IndexType, IndexType);

		alignas(void*) unsigned char m_storage[2 * sizeof(void*)]{};

		CallType m_call = &NoRoom;

		template <class Function>
		static Vertex2DBufferPointer Call(const void* storage, const IndexType vertexCount, const IndexType indexCount)
		{
			return (*std::launder(static_cast<const Function*>(storage)))(vertexCount, indexCount);
		}

		static Vertex2DBufferPointer NoRoom(const void*, IndexType, IndexType) noexcept { return {}; }
	};
}
