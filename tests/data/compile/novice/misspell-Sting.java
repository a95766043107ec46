public class Main {
    public static void main(String[] args) {
        Sting name = "Вася";
        System.out.println(name);
    }
}
