/*
 * Defines three macros that turn exported names into script_set_constant calls, then exports a
 * constant, a named value and a parameter.
 */
#ifndef SCRIPT_CONSTANTS_HPP
#define SCRIPT_CONSTANTS_HPP
	#define export_constant(a) script_set_constant(#a,a,false,false)
	#define export_constant2(a,b) script_set_constant(a,b,false,false)
	#define export_parameter(a,b) script_set_constant(a,b,true,false)

	export_constant(MARSH_LEVEL);
	export_constant2("bc_marsh", 3);
	export_parameter("Lantern", SP_LANTERN);
	// export_constant(COMMENTED_OUT);
#endif
