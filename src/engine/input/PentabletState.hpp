#pragma once

namespace vlk
{
	/// The pen's newest values, each raw value over its axis maximum (0 until a packet arrives), and which axes the
	/// device reports.
	struct PentabletState
	{
		double pressure = 0.0;
		double tangentPressure = 0.0;
		double azimuth = 0.0;
		double altitude = 0.0;
		double twist = 0.0;
		bool hasPressure = false;
		bool hasTangentPressure = false;
		bool hasOrientation = false;
	};
}
