#version 410

// The procedural sky: atmosphere, the sun's disc and halo, stars, exposure and drifting clouds, seen along the
// direction from the eye to the fragment. The engine never loads it: a program binds it as the custom pixel shader
// of a mesh round the eye (a dome or a box) and fills the PSSky block itself, at pixel slot 4.

layout(location = 0) in vec3 WorldPosition;

layout(location = 0) out vec4 FragColor;

layout(std140) uniform PSPerFrame
{
	vec3 g_globalAmbientColor;
	vec3 g_sunColor;
	vec3 g_sunDirection;
};

layout(std140) uniform PSPerView
{
	vec3 g_eyePosition;
};

layout(std140) uniform PSSky
{
	vec3 g_zenithColor;
	float g_fogHeightSky;
	vec3 g_horizonColor;
	float g_cloudiness;
	vec3 g_cloudUVTransform;
	float g_cloudScale;
	float g_cloudTime;
	float g_cloudPlaneHeight;
	float g_starBrightness;
	uint g_option;
	vec3 g_cloudColor;
	float g_skyExposure;
	mat3 g_starsRotation;
	vec3 g_starOffset;
	float g_starSaturation;
};

const float Pi = 3.14159265;

// g_option bits.
const uint SunDisc = 1u;
const uint Clouds = 2u;
const uint CloudLighting = 4u;

vec3 Atmosphere(vec3 v)
{
	vec3 sunDirection = g_sunDirection;
	float zenith = v.y;
	float sunScatter = clamp(sunDirection.y + 0.1, 0.0, 1.0);
	float density = 0.5 + g_fogHeightSky;
	float zenithDensity = density / pow(max(0.000001, zenith), 0.75);
	float sunScatterDensity = density / pow(max(0.000001, sunScatter), 0.75);
	vec3 aberration = vec3(0.39, 0.57, 1.0);
	vec3 skyAbsorption = clamp(exp2(aberration * -zenithDensity) * 2.0, 0.0, 1.0);
	vec3 sunAbsorption = clamp(g_sunColor * exp2(aberration * -sunScatterDensity) * 2.0, 0.0, 1.0);
	float sunAmount = distance(v, sunDirection);
	float rayleigh = 1.0 + pow(1.0 - clamp(sunAmount, 0.0, 1.0), 2.0) * Pi * 0.5;
	float mieDisk = clamp(1.0 - pow(sunAmount, 0.1), 0.0, 1.0);
	vec3 mie = mieDisk * mieDisk * (3.0 - 2.0 * mieDisk) * 2.0 * Pi * sunAbsorption;

	vec3 color = mix(g_horizonColor, g_zenithColor * zenithDensity * rayleigh, skyAbsorption);
	color = mix(color * skyAbsorption, color, sunScatter);
	if ((g_option & SunDisc) != 0u)
	{
		color += smoothstep(0.03, 0.026, sunAmount) * g_sunColor * 50.0 * skyAbsorption;
		color += mie;
	}
	color *= (sunAbsorption + length(sunAbsorption)) * 0.5;
	return color * 0.25;
}

// A volume of folded space seen in three steps along the direction.
vec3 Stars(vec3 v)
{
	float brightness = g_starBrightness * (1.0 - g_cloudiness) * (1.0 - g_cloudiness);
	vec3 dir = v * g_starsRotation;
	float s = 0.1;
	float fade = 1.0;
	vec3 result = vec3(0.0);
	for (int r = 0; r < 3; ++r)
	{
		vec3 p = g_starOffset + s * dir * 0.5;
		p = abs(vec3(0.85) - mod(p, vec3(1.7)));
		float pa = 0.0;
		float a = 0.0;
		for (int i = 0; i < 22; ++i)
		{
			p = abs(p) / dot(p, p) - 0.53;
			a += abs(length(p) - pa);
			pa = length(p);
		}
		a = a * a * a;
		result += fade;
		result += vec3(s, s * s, s * s * s * s) * a * 0.0015 * fade;
		fade *= 0.73;
		s += 0.1;
	}
	result = mix(vec3(length(result)), result, g_starSaturation);
	return clamp(result * v.y * 0.02 * brightness, 0.0, 1.0);
}

vec2 Gradient(vec2 q)
{
	q = vec2(dot(q, vec2(127.1, 311.7)), dot(q, vec2(269.5, 183.3)));
	return -1.0 + 2.0 * fract(sin(q) * 43758.5453123);
}

// Simplex noise in two dimensions.
float Noise(vec2 p)
{
	const float K1 = 0.366025404;
	const float K2 = 0.211324865;
	vec2 i = floor(p + (p.x + p.y) * K1);
	vec2 a = p - i + (i.x + i.y) * K2;
	vec2 o = (a.x > a.y) ? vec2(1.0, 0.0) : vec2(0.0, 1.0);
	vec2 b = a - o + K2;
	vec2 c = a - 1.0 + 2.0 * K2;
	vec3 h = max(0.5 - vec3(dot(a, a), dot(b, b), dot(c, c)), 0.0);
	vec3 n = h * h * h * h * vec3(dot(a, Gradient(i)), dot(b, Gradient(i + o)), dot(c, Gradient(i + 1.0)));
	return dot(n, vec3(70.0));
}

vec3 WithClouds(vec3 color, vec3 v)
{
	vec3 n = vec3(0.0, -1.0, 0.0);
	vec3 planeOrigin = vec3(0.0, g_cloudPlaneHeight, 0.0);
	float t = dot(n, (planeOrigin - g_eyePosition) / dot(n, v));
	if (t < 0.0)
	{
		return color;
	}

	vec3 u = g_cloudUVTransform;
	mat2 rotation = mat2(u.x, u.y, u.z, u.x);
	vec2 cloudPos = g_eyePosition.xz + (v.xz * rotation) * t;
	vec2 cloudUV = cloudPos * g_cloudScale;
	float time = g_cloudTime;
	float cloudiness = g_cloudiness;
	mat2 m = mat2(1.6, 1.2, -1.2, 1.6);

	float flow = 0.0;
	vec2 uv = cloudUV * 0.5;
	float amount = 0.1;
	for (int i = 0; i < 8; ++i)
	{
		flow += Noise(uv) * amount;
		uv = uv * m;
		amount *= 0.4;
	}

	float clouds = 0.0;
	uv = cloudUV * 0.8 - (flow - 0.2 * time);
	float density = 1.1;
	for (int i = 0; i < 8; ++i)
	{
		clouds += density * Noise(uv);
		uv = uv * m + 0.2 * time;
		density *= 0.6;
	}

	float detail = 0.0;
	uv = cloudUV - (flow - 0.1 * time);
	density = 0.8;
	for (int i = 0; i < 8; ++i)
	{
		detail += abs(density * Noise(uv));
		uv = uv * m + 0.1 * time;
		density *= 0.7;
	}
	clouds *= detail + clouds;
	clouds *= detail;

	clouds = mix(clouds * 9.0 * cloudiness + 0.3, clouds * 0.5 + 0.5, pow(clamp(cloudiness, 0.0, 1.0), 8.0));
	clouds = clamp(clouds - (1.0 - cloudiness), 0.0, 1.0);
	clouds *= pow(1.0 - clamp(length(abs(cloudPos * 0.00001)), 0.0, 1.0), 16.0);

	if ((g_option & CloudLighting) != 0u)
	{
		vec3 lit = g_cloudColor + (dot(-v, g_sunDirection) * 0.5 + 0.5) * g_sunColor * (1.0 - cloudiness);
		return mix(min(color, vec3(1.0)), lit, clouds);
	}
	return mix(color, g_cloudColor, clouds);
}

void main()
{
	vec3 v = normalize(WorldPosition - g_eyePosition);
	vec3 color = Atmosphere(v);
	if (g_starBrightness > 0.0)
	{
		color += Stars(v);
	}
	color *= g_skyExposure;
	if (((g_option & Clouds) != 0u) && (g_cloudiness > 0.0))
	{
		color = WithClouds(color, v);
	}
	FragColor = vec4(color, 1.0);
}
