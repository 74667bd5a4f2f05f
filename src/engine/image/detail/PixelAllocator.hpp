#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace vlk::detail
{
	/// std::allocator, except that an element made without a value is default-initialised: pixels appended by
	/// resize(n) are left unset, for a writer that sets every one of them. Image zero-fills explicitly where its
	/// pixels must start transparent black.
	template <class Type>
	struct PixelAllocator
	{
		using value_type = Type;

		PixelAllocator() noexcept = default;

		template <class Other>
		PixelAllocator(const PixelAllocator<Other>&) noexcept
		{}

		[[nodiscard]] Type* allocate(const std::size_t count) { return std::allocator<Type>{}.allocate(count); }

		void deallocate(Type* const p, const std::size_t count) noexcept
		{
			std::allocator<Type>{}.deallocate(p, count);
		}

		template <class Other>
		void construct(Other* const p) noexcept(std::is_nothrow_default_constructible_v<Other>)
		{
			::new (static_cast<void*>(p)) Other;
		}

		template <class Other, class... Args>
		void construct(Other* const p, Args&&... args)
		{
			std::construct_at(p, std::forward<Args>(args)...);
		}

		template <class Other>
		[[nodiscard]] friend bool operator==(const PixelAllocator&, const PixelAllocator<Other>&) noexcept
		{
			return true;
		}
	};

	/// Selects the image constructor that leaves the pixels unset.
	struct UnsetPixels
	{};
}
