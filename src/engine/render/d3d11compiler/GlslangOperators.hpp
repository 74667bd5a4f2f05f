// velkor: internal
#pragma once
#include <glslang/Include/intermediate.h>

namespace vlk::d3d11compiler
{
	/// Whether a node of glslang's tree with this operator writes its left operand (`=` and every compound form).
	[[nodiscard]] inline bool IsAssignmentOperator(const glslang::TOperator op)
	{
		using namespace glslang;
		switch (op)
		{
		case EOpAssign:
		case EOpAddAssign:
		case EOpSubAssign:
		case EOpMulAssign:
		case EOpVectorTimesMatrixAssign:
		case EOpVectorTimesScalarAssign:
		case EOpMatrixTimesScalarAssign:
		case EOpMatrixTimesMatrixAssign:
		case EOpDivAssign:
		case EOpModAssign:
		case EOpAndAssign:
		case EOpInclusiveOrAssign:
		case EOpExclusiveOrAssign:
		case EOpLeftShiftAssign:
		case EOpRightShiftAssign: return true;
		default: return false;
		}
	}
}
