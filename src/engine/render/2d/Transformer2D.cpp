/*
 * Replaces the renderer's local or camera matrix, and on request the cursor's, then puts the old
 * ones back on destruction. Each constructor saves the current matrix and raises its flag before
 * writing, and the destructor writes back only what a flag marks. A guard restores the value it
 * found, so nested guards on the same matrix must end in reverse order of creation.
 */
#include "engine/render/2d/Transformer2D.hpp"
#include "engine/input/Cursor.hpp"
#include "engine/render/2d/Graphics2D.hpp"

namespace vlk
{
	Transformer2D::Transformer2D(const Mat3x2& transform, const TransformCursor transformCursor, const Target target)
		: m_target{ target }
	{
		m_oldTransform = (isCamera() ? Graphics2D::GetCameraTransform() : Graphics2D::GetLocalTransform());
		m_oldTransformSaved = true;
		// The new matrix stands on the left, so it acts first: pushing a scale by 2 onto a
		// translation by 10 takes x = 3 to 6, then to 16.
		setRenderer(isPush() ? (transform * m_oldTransform) : transform);

		if (transformCursor.getBool())
		{
			// The cursor's own matrix is saved and stacked on, because it may differ from the
			// renderer's.
			m_oldCursorTransform = (isCamera() ? Cursor::GetCameraTransform() : Cursor::GetLocalTransform());
			m_oldCursorTransformSaved = true;
			setCursor(isPush() ? (transform * m_oldCursorTransform) : transform);
		}
	}

	Transformer2D::Transformer2D(const Mat3x2& transform, const Target target)
		: Transformer2D{ transform, TransformCursor::No, target }
	{}

	Transformer2D::Transformer2D(const Mat3x2& transform, const Mat3x2& cursorTransform, const Target target)
		: m_target{ target }
	{
		m_oldTransform = (isCamera() ? Graphics2D::GetCameraTransform() : Graphics2D::GetLocalTransform());
		m_oldCursorTransform = (isCamera() ? Cursor::GetCameraTransform() : Cursor::GetLocalTransform());
		m_oldTransformSaved = true;
		m_oldCursorTransformSaved = true;
		setRenderer(isPush() ? (transform * m_oldTransform) : transform);
		setCursor(isPush() ? (cursorTransform * m_oldCursorTransform) : cursorTransform);
	}

	Transformer2D::Transformer2D(Transformer2D&& other) noexcept
		: m_target{ other.m_target },
		  m_oldTransform{ other.m_oldTransform },
		  m_oldTransformSaved{ other.m_oldTransformSaved },
		  m_oldCursorTransform{ other.m_oldCursorTransform },
		  m_oldCursorTransformSaved{ other.m_oldCursorTransformSaved }
	{
		// Without clearing both flags, the moved-from guard would restore the matrices too,
		// possibly while the new guard is still in use.
		other.m_oldTransformSaved = false;
		other.m_oldCursorTransformSaved = false;
	}

	Transformer2D::~Transformer2D()
	{
		if (m_oldTransformSaved)
		{
			setRenderer(m_oldTransform);
		}
		if (m_oldCursorTransformSaved)
		{
			setCursor(m_oldCursorTransform);
		}
	}

	void Transformer2D::setRenderer(const Mat3x2& matrix) const
	{
		if (isCamera())
		{
			Graphics2D::Internal::SetCameraTransform(matrix);
		}
		else
		{
			Graphics2D::Internal::SetLocalTransform(matrix);
		}
	}

	void Transformer2D::setCursor(const Mat3x2& matrix) const
	{
		if (isCamera())
		{
			Cursor::SetCameraTransform(matrix);
		}
		else
		{
			Cursor::SetLocalTransform(matrix);
		}
	}
}
