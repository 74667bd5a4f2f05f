// Vec4's and Float4's members that need the smaller vectors: construction and set() from Vec2 and Vec3 pieces, the
// swizzles that return them, and the hashes. Vector4D.hpp only declares Vec2 and Vec3 (Vector3D.hpp includes it), so
// these cannot be inline there. The size checks at the end hold the layouts that the script host and the renderers'
// vertex and constant structures rely on.
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/text/Hash.hpp"

namespace vlk
{
	// The constructors from pieces all delegate to the one taking four scalars, so the parts fill
	// x, y, z, w from left to right however they are grouped: Vec4{ 1, 2, Vec2{ 3, 4 } } holds (1,
	// 2, 3, 4).
	Vec4::Vec4(const double _x, const double _y, const Vec2& zw) noexcept
		: Vec4{ _x, _y, zw.x, zw.y }
	{}

	Vec4::Vec4(const double _x, const Vec2& yz, const double _w) noexcept
		: Vec4{ _x, yz.x, yz.y, _w }
	{}

	Vec4::Vec4(const Vec2& xy, const double _z, const double _w) noexcept
		: Vec4{ xy.x, xy.y, _z, _w }
	{}

	Vec4::Vec4(const Vec2& xy, const Vec2& zw) noexcept
		: Vec4{ xy.x, xy.y, zw.x, zw.y }
	{}

	// Not usable in constant expressions, being defined out of line; Vec3::xyz0() and xyz1() are
	// the constexpr way to append a w of 0 or 1. A Float3 also fits here, as it converts
	// implicitly to Vec3.
	Vec4::Vec4(const Vec3& xyz, const double _w) noexcept
		: Vec4{ xyz.x, xyz.y, xyz.z, _w }
	{}

	Vec4::Vec4(const double _x, const Vec3& yzw) noexcept
		: Vec4{ _x, yzw.x, yzw.y, yzw.z }
	{}

	// The set() overloads build a complete vector before assigning it, so the arguments are read
	// before any component changes. With the swizzles returning copies, v.set(v.zw(), v.xy())
	// turns (1, 2, 3, 4) into (3, 4, 1, 2).
	Vec4& Vec4::set(const Vec2& xy, const Vec2& zw) noexcept
	{
		return (*this = Vec4{ xy, zw });
	}

	Vec4& Vec4::set(const Vec2& xy, const double _z, const double _w) noexcept
	{
		return (*this = Vec4{ xy, _z, _w });
	}

	Vec4& Vec4::set(const double _x, const Vec2& yz, const double _w) noexcept
	{
		return (*this = Vec4{ _x, yz, _w });
	}

	Vec4& Vec4::set(const double _x, const double _y, const Vec2& zw) noexcept
	{
		return (*this = Vec4{ _x, _y, zw });
	}

	Vec4& Vec4::set(const Vec3& xyz, const double _w) noexcept
	{
		return (*this = Vec4{ xyz, _w });
	}

	Vec4& Vec4::set(const double _x, const Vec3& yzw) noexcept
	{
		return (*this = Vec4{ _x, yzw });
	}

	// Works on the bit patterns, not the numeric values: 0.0 and -0.0 compare equal as doubles but
	// feed different bytes to the hash. The result also depends on the order of the components in
	// memory.
	uint64 Vec4::hash() const noexcept
	{
		return Hash::FNV1a(this, sizeof(*this));
	}

	// The swizzles return new vectors by value, so changing a result leaves this vector as it was;
	// writing components back goes through set().
	Vec2 Vec4::xx() const noexcept
	{
		return { x, x };
	}

	Vec2 Vec4::xy() const noexcept
	{
		return { x, y };
	}

	Vec2 Vec4::xz() const noexcept
	{
		return { x, z };
	}

	Vec2 Vec4::xw() const noexcept
	{
		return { x, w };
	}

	Vec2 Vec4::yx() const noexcept
	{
		return { y, x };
	}

	Vec2 Vec4::yy() const noexcept
	{
		return { y, y };
	}

	Vec2 Vec4::yz() const noexcept
	{
		return { y, z };
	}

	Vec2 Vec4::yw() const noexcept
	{
		return { y, w };
	}

	Vec2 Vec4::zx() const noexcept
	{
		return { z, x };
	}

	Vec2 Vec4::zy() const noexcept
	{
		return { z, y };
	}

	Vec2 Vec4::zz() const noexcept
	{
		return { z, z };
	}

	Vec2 Vec4::zw() const noexcept
	{
		return { z, w };
	}

	Vec2 Vec4::wx() const noexcept
	{
		return { w, x };
	}

	Vec2 Vec4::wy() const noexcept
	{
		return { w, y };
	}

	Vec2 Vec4::wz() const noexcept
	{
		return { w, z };
	}

	Vec2 Vec4::ww() const noexcept
	{
		return { w, w };
	}

	Vec3 Vec4::xxx() const noexcept
	{
		return { x, x, x };
	}

	// Drops w without dividing by it, so a caller that needs a perspective divide has to do it
	// separately.
	Vec3 Vec4::xyz() const noexcept
	{
		return { x, y, z };
	}

	Vec3 Vec4::yyy() const noexcept
	{
		return { y, y, y };
	}

	Vec3 Vec4::yxz() const noexcept
	{
		return { y, x, z };
	}

	// The counterpart of the constructor taking a scalar and a Vec3: Vec4{ v.x, v.yzw() } rebuilds
	// v.
	Vec3 Vec4::yzw() const noexcept
	{
		return { y, z, w };
	}

	Vec3 Vec4::zzz() const noexcept
	{
		return { z, z, z };
	}

	Vec3 Vec4::zyx() const noexcept
	{
		return { z, y, x };
	}

	Vec3 Vec4::www() const noexcept
	{
		return { w, w, w };
	}

	// Reads backwards from w and leaves out x: (1, 2, 3, 4) gives (4, 3, 2).
	Vec3 Vec4::wzy() const noexcept
	{
		return { w, z, y };
	}

	Float4::Float4(const float _x, const float _y, const Float2& zw) noexcept
		: Float4{ _x, _y, zw.x, zw.y }
	{}

	Float4::Float4(const float _x, const Float2& yz, const float _w) noexcept
		: Float4{ _x, yz.x, yz.y, _w }
	{}

	Float4::Float4(const Float2& xy, const float _z, const float _w) noexcept
		: Float4{ xy.x, xy.y, _z, _w }
	{}

	Float4::Float4(const Float2& xy, const Float2& zw) noexcept
		: Float4{ xy.x, xy.y, zw.x, zw.y }
	{}

	// A Vec3 does not convert implicitly to Float3, because that rounds; double input has to be
	// narrowed first, as in Float4{ Float3{ v }, 1.0f }.
	Float4::Float4(const Float3& xyz, const float _w) noexcept
		: Float4{ xyz.x, xyz.y, xyz.z, _w }
	{}

	Float4::Float4(const float _x, const Float3& yzw) noexcept
		: Float4{ _x, yzw.x, yzw.y, yzw.z }
	{}

	// Replaces all four components, as the other overloads do, and returns this vector so that
	// calls can be chained.
	Float4& Float4::set(const Float2& xy, const Float2& zw) noexcept
	{
		return (*this = Float4{ xy, zw });
	}

	Float4& Float4::set(const Float2& xy, const float _z, const float _w) noexcept
	{
		return (*this = Float4{ xy, _z, _w });
	}

	Float4& Float4::set(const float _x, const Float2& yz, const float _w) noexcept
	{
		return (*this = Float4{ _x, yz, _w });
	}

	Float4& Float4::set(const float _x, const float _y, const Float2& zw) noexcept
	{
		return (*this = Float4{ _x, _y, zw });
	}

	Float4& Float4::set(const Float3& xyz, const float _w) noexcept
	{
		return (*this = Float4{ xyz, _w });
	}

	Float4& Float4::set(const float _x, const Float3& yzw) noexcept
	{
		return (*this = Float4{ _x, yzw });
	}

	// Covers 16 bytes of float data where Vec4 covers 32 of double, so hashes of the two types
	// must not be mixed as keys, even for equal values.
	uint64 Float4::hash() const noexcept
	{
		return Hash::FNV1a(this, sizeof(*this));
	}

	Float2 Float4::xx() const noexcept
	{
		return { x, x };
	}

	Float2 Float4::xy() const noexcept
	{
		return { x, y };
	}

	Float2 Float4::xz() const noexcept
	{
		return { x, z };
	}

	Float2 Float4::xw() const noexcept
	{
		return { x, w };
	}

	Float2 Float4::yx() const noexcept
	{
		return { y, x };
	}

	Float2 Float4::yy() const noexcept
	{
		return { y, y };
	}

	Float2 Float4::yz() const noexcept
	{
		return { y, z };
	}

	Float2 Float4::yw() const noexcept
	{
		return { y, w };
	}

	Float2 Float4::zx() const noexcept
	{
		return { z, x };
	}

	Float2 Float4::zy() const noexcept
	{
		return { z, y };
	}

	Float2 Float4::zz() const noexcept
	{
		return { z, z };
	}

	Float2 Float4::zw() const noexcept
	{
		return { z, w };
	}

	Float2 Float4::wx() const noexcept
	{
		return { w, x };
	}

	Float2 Float4::wy() const noexcept
	{
		return { w, y };
	}

	Float2 Float4::wz() const noexcept
	{
		return { w, z };
	}

	Float2 Float4::ww() const noexcept
	{
		return { w, w };
	}

	Float3 Float4::xxx() const noexcept
	{
		return { x, x, x };
	}

	// Like Vec4's, this only copies x, y and z; w has no effect on the result.
	Float3 Float4::xyz() const noexcept
	{
		return { x, y, z };
	}

	Float3 Float4::yyy() const noexcept
	{
		return { y, y, y };
	}

	Float3 Float4::yxz() const noexcept
	{
		return { y, x, z };
	}

	Float3 Float4::yzw() const noexcept
	{
		return { y, z, w };
	}

	Float3 Float4::zzz() const noexcept
	{
		return { z, z, z };
	}

	Float3 Float4::zyx() const noexcept
	{
		return { z, y, x };
	}

	Float3 Float4::www() const noexcept
	{
		return { w, w, w };
	}

	Float3 Float4::wzy() const noexcept
	{
		return { w, z, y };
	}

	// The hashes depend on these sizes too: they read sizeof(*this) bytes, and four components
	// fill 32 or 16 bytes exactly, leaving no padding with indeterminate content. An added member
	// stops the build here.
	static_assert(sizeof(Vec4) == 32);
	static_assert(sizeof(Float4) == 16);
}
