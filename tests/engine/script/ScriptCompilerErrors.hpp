#pragma once
// The errors a build reports through the library's message callback, with their places, for tests that check where
// an error points.
#include <angelscript.h>
#include <string>
#include <vector>

namespace vlk::test
{
	struct CompilerError
	{
		int row;
		int col;
		std::string text;
	};

	/// A message callback that appends each error to the std::vector<CompilerError> it is given.
	inline void CollectCompilerErrors(const AngelScript::asSMessageInfo* message, void* errors)
	{
		if (message->type == AngelScript::asMSGTYPE_ERROR)
		{
			static_cast<std::vector<CompilerError>*>(errors)->push_back({ message->row, message->col, message->message });
		}
	}
}
