// velkor: internal
#pragma once

namespace vlk::detail
{
	/// What scripts hold as Camera2DParameters: the engine record's eight numbers, then the control set it was
	/// made for (a CameraControl value as a double), in place of the engine record's control callbacks. Plain
	/// data, so scripts copy it as bytes.
	struct ScriptCamera2DParameters
	{
		double minScale = (1.0 / 128.0);

		double maxScale = 128.0;

		double scaleSmoothTime = 0.2;

		double positionSmoothTime = 0.2;

		double wheelScaleFactor = 1.125;

		double grabSpeedFactor = 4.0;

		double controlScaleFactor = 2.0;

		double controlSpeedFactor = 400.0;

		/// CameraControl::Default.
		double controls = 15.0;
	};

	static_assert(sizeof(ScriptCamera2DParameters) == 72);
}
