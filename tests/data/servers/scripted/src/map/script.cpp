// A made-up server's script engine, cut down to its command table.
#define BUILDIN_DEF(x,args) { buildin_ ## x , #x , args, NULL }
#define BUILDIN_DEF2(x,x2,args) { buildin_ ## x , x2 , args, NULL }

BUILDIN_FUNC(mes) {
	ShowInfo("say \"hi\n"); // BUILDIN_DEF(oldcmd,"?"),
	return SCRIPT_CMD_SUCCESS;
}

struct script_function buildin_func[] = {
	BUILDIN_DEF(mes,"s*"),
	BUILDIN_DEF(close,""),
	BUILDIN_DEF(getitem,"vi?"),
	BUILDIN_DEF2(__setr,"setr","rv?"),
	BUILDIN_DEF2_DEPRECATED(lanternlight, "lantern", "i", "2026-01-01"),
	BUILDIN_DEF_DEPRECATED(oldmenu,"sl*","2020-01-01"),
	//BUILDIN_DEF(disabled_line,""),
	/* BUILDIN_DEF(disabled_block,""),
	BUILDIN_DEF(disabled_too,""), */
#include "../custom/script_def.inc"
	{NULL,NULL,NULL,NULL}
};
