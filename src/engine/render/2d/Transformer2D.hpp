#pragma once
#include "engine/core/Types.hpp"
#include "engine/core/YesNo.hpp"
#include "engine/geometry2d/Mat3x2.hpp"

namespace vlk
{
	/// Whether a Transformer2D moves the cursor's matrix of its kind too, so that cursor positions read inside it
	/// are in the transformed space.
	using TransformCursor = YesNo<struct TransformCursor_tag>;

	/// Changes the 2D local or camera matrix for its lifetime: a push stacks a matrix onto the current one (the new
	/// one acting first), a set replaces it. The destructor restores the renderer's matrix, then the cursor's.
	class Transformer2D
	{
	public:
		enum class Target : uint8
		{
			PushLocal = 0,
			PushCamera = 1,
			SetLocal = 2,
			SetCamera = 3,
		};

		/// Changes nothing and restores nothing.
		Transformer2D() = default;

		explicit Transformer2D(const Mat3x2& transform, TransformCursor transformCursor = TransformCursor::No,
			Target target = Target::PushLocal);

		Transformer2D(const Mat3x2& transform, Target target);

		/// With an explicit cursor matrix, pushed or set like the renderer's.
		Transformer2D(const Mat3x2& transform, const Mat3x2& cursorTransform, Target target = Target::PushLocal);

		/// The moved-from guard restores nothing.
		Transformer2D(Transformer2D&& other) noexcept;

		Transformer2D(const Transformer2D&) = delete;
		Transformer2D& operator=(const Transformer2D&) = delete;
		Transformer2D& operator=(Transformer2D&&) = delete;

		~Transformer2D();

	private:
		Target m_target = Target::PushLocal;

		Mat3x2 m_oldTransform = Mat3x2::Identity();

		bool m_oldTransformSaved = false;

		Mat3x2 m_oldCursorTransform = Mat3x2::Identity();

		bool m_oldCursorTransformSaved = false;

		[[nodiscard]] bool isCamera() const noexcept
		{
			return ((m_target == Target::PushCamera) || (m_target == Target::SetCamera));
		}

		[[nodiscard]] bool isPush() const noexcept
		{
			return ((m_target == Target::PushLocal) || (m_target == Target::PushCamera));
		}

		void setRenderer(const Mat3x2& matrix) const;

		void setCursor(const Mat3x2& matrix) const;
	};
}
